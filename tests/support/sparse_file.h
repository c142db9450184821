#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#endif

namespace ternivo::testing {

/// Extends (or cuts) a file to `size` bytes without writing them, so a test can make a file larger
/// than any reader accepts at no cost in disk space. On Windows the file's end is set through the
/// system directly: the MinGW run-time's ftruncate, which std::filesystem::resize_file uses there,
/// first compares the new size with the disk's free space and fails with "File too large" when the
/// disk is fuller than the file would be, which made such tests fail now and then.
inline void set_file_size(const std::filesystem::path& file, std::uintmax_t size) {
#ifdef _WIN32
    HANDLE handle =
        CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + file.string());
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    const bool done = SetFilePointerEx(handle, end, nullptr, FILE_BEGIN) && SetEndOfFile(handle);
    CloseHandle(handle);
    if (!done) throw std::runtime_error("cannot set the size of " + file.string());
#else
    std::filesystem::resize_file(file, size);
#endif
}

} // namespace ternivo::testing
