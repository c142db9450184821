/*
 * Finds the folder of the running program and loads a library at run time to look up one exported
 * function. executable_folder asks the platform for the program's own path (GetModuleFileNameW on
 * Windows, _NSGetExecutablePath on macOS, the /proc/self/exe link elsewhere) and returns its
 * parent, or an empty path on any failure. load_module_function returns either an address with an
 * empty failure text or a null address with the reason.
 */
#include "module_loader.h"

#include "core/paths.h"
#include "core/text_codec.h"

#include <cstdint>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif
#if defined(__APPLE__)
#include <mach-o/dyld.h>
#endif

namespace ternivo::cli {

std::filesystem::path executable_folder() {
    std::filesystem::path program;
#if defined(_WIN32)
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        // The call returns the buffer size when the name was cut off, so only a count below the
        // size proves the whole path fit; otherwise the buffer doubles (260 to 520, and so on) and
        // the call is repeated.
        const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) return {};
        if (n < name.size()) {
            name.resize(n);
            break;
        }
        name.resize(name.size() * 2);
    }
    program = name;
#elif defined(__APPLE__)
    std::uint32_t size = 0;
    // With no buffer this call fails but stores the needed size, terminator included, in size.
    _NSGetExecutablePath(nullptr, &size);
    std::string name(size, '\0');
    if (_NSGetExecutablePath(name.data(), &size) != 0) return {};
    // Cuts the string at the terminator so the path holds no trailing NUL.
    name.resize(name.find('\0'));
    std::error_code ec;
    // canonical resolves links and relative parts, so the parent is the real folder of the file.
    program = std::filesystem::canonical(name, ec);
    if (ec) return {};
#else
    std::error_code ec;
    program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
#endif
    return program.parent_path();
}

module_function load_module_function(const std::filesystem::path& file, const char* name) {
#if defined(_WIN32)
    HMODULE library = LoadLibraryW(file.c_str());
    if (!library)
        return {nullptr, utf8_of(file) + "：" +
                             system_error_text(
                                 std::error_code(static_cast<int>(GetLastError()), std::system_category()))};
    FARPROC address = GetProcAddress(library, name);
    if (!address) return {nullptr, utf8_of(file) + " 中没有 " + name};
    return {reinterpret_cast<void*>(address), {}};
#else
    // RTLD_NOW resolves every symbol at load, so a missing dependency fails here rather than at
    // the first call; RTLD_LOCAL keeps the library's symbols out of later lookups by other
    // libraries.
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        // dlerror's text is preferred; the file name stands in when it gives none.
        return {nullptr, why ? std::string(why) : utf8_of(file)};
    }
    void* address = dlsym(library, name);
    if (!address) return {nullptr, utf8_of(file) + " 中没有 " + name};
    return {address, {}};
#endif
}

} // namespace ternivo::cli
