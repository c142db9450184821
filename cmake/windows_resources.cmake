# The icon and version resource of a Windows program: ternivo_windows_resources(TARGET DESCRIPTION).
# Elsewhere it does nothing.
function(ternivo_windows_resources target description)
  if(NOT WIN32)
    return()
  endif()
  set(TERNIVO_ICON_FILE ${PROJECT_SOURCE_DIR}/app/ternivo.ico)
  set(TERNIVO_FILE_DESCRIPTION "${description}")
  set(TERNIVO_INTERNAL_NAME ${target})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows_resources.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
