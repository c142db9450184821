#include "text_codec.h"

#include "error.h"
#include "paths.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>
#endif

namespace ternivo {

namespace {

// The code pages of the program's text files: GB18030 reads every GBK byte sequence the same way
// and a few more, so files are read as GB18030 and written as GBK.
#ifdef _WIN32
constexpr UINT gbk_code_page = 936;
constexpr UINT gb18030_code_page = 54936;

/// Text in `code_page` (or UTF-8) as UTF-16; throws when it holds a byte sequence the code page
/// does not define.
std::wstring to_wide(std::string_view input, UINT code_page, const char* name) {
    if (input.empty()) return {};
    const int length = static_cast<int>(input.size());
    const int size = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, input.data(), length, nullptr, 0);
    if (size <= 0) throw error(std::string("文本编码无效（无法按 ") + name + " 解读）");
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, input.data(), length, wide.data(), size);
    return wide;
}

/// UTF-16 text in `code_page`; throws when a character has no form there (only for a code page
/// other than UTF-8, which holds every character).
std::string from_wide(std::wstring_view wide, UINT code_page, const char* name) {
    if (wide.empty()) return {};
    const int length = static_cast<int>(wide.size());
    BOOL lost = FALSE;
    BOOL* lost_flag = code_page == CP_UTF8 ? nullptr : &lost;
    const DWORD flags = code_page == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    const int size =
        WideCharToMultiByte(code_page, flags, wide.data(), length, nullptr, 0, nullptr, lost_flag);
    if (size <= 0 || lost) throw error(std::string("文本中有无法按 ") + name + " 编码的字符");
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(code_page, flags, wide.data(), length, out.data(), size, nullptr, lost_flag);
    return out;
}

std::string decode_gbk(std::string_view gbk) {
    // Every Windows has GB18030; a system without it (Wine) reads GBK itself, which is all the
    // program writes.
    static const bool has_gb18030 = IsValidCodePage(gb18030_code_page) != 0;
    const std::wstring wide =
        has_gb18030 ? to_wide(gbk, gb18030_code_page, "GB18030") : to_wide(gbk, gbk_code_page, "GBK");
    return from_wide(wide, CP_UTF8, "UTF-8");
}

std::string encode_gbk(std::string_view utf8) {
    return from_wide(to_wide(utf8, CP_UTF8, "UTF-8"), gbk_code_page, "GBK");
}
#else
std::string convert(std::string_view input, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw error(std::string("无法进行编码转换 ") + from + " -> " + to);
    std::string out;
    out.resize(input.size() * 2 + 16);
    char* in_ptr = const_cast<char*>(input.data());
    std::size_t in_left = input.size();
    char* out_ptr = out.data();
    std::size_t out_left = out.size();
    while (in_left > 0) {
        const std::size_t rc = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
        if (rc != static_cast<std::size_t>(-1)) continue;
        if (errno == E2BIG) {
            const std::size_t used = static_cast<std::size_t>(out_ptr - out.data());
            out.resize(out.size() * 2);
            out_ptr = out.data() + used;
            out_left = out.size() - used;
            continue;
        }
        iconv_close(cd);
        const std::size_t at = input.size() - in_left;
        throw error("文本编码无效（第 " + std::to_string(at + 1) + " 个字节起无法按 " + from + " 解读）");
    }
    iconv_close(cd);
    out.resize(static_cast<std::size_t>(out_ptr - out.data()));
    return out;
}

std::string decode_gbk(std::string_view gbk) {
    return convert(gbk, "UTF-8", "GB18030");
}

std::string encode_gbk(std::string_view utf8) {
    return convert(utf8, "GBK", "UTF-8");
}
#endif

} // namespace

#ifdef _WIN32
std::string utf8_from_wide(std::wstring_view wide) {
    return from_wide(wide, CP_UTF8, "UTF-8");
}
#endif

std::string system_error_text(const std::error_code& code) {
#ifdef _WIN32
    if (code.category() == std::system_category()) {
        LPWSTR text = nullptr;
        const DWORD length = FormatMessageW(
            FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
            nullptr, static_cast<DWORD>(code.value()), 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
        std::wstring wide(text ? text : L"", length);
        LocalFree(text);
        while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' '))
            wide.pop_back();
        if (!wide.empty()) return utf8_from_wide(wide);
    }
#endif
    return code.message();
}

bool is_ascii(std::string_view s) {
    for (const unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

bool is_valid_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + length > s.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::string gbk_to_utf8(std::string_view gbk) {
    if (is_ascii(gbk)) return std::string(gbk);
    return decode_gbk(gbk);
}

std::string utf8_to_gbk(std::string_view utf8) {
    if (is_ascii(utf8)) return std::string(utf8);
    return encode_gbk(utf8);
}

std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++start;
    }
    return lines;
}

std::string file_too_large_message(const std::filesystem::path& path, std::uintmax_t limit) {
    constexpr std::uintmax_t mib = std::uintmax_t{1} << 20;
    const std::string size =
        limit % mib == 0 ? std::to_string(limit / mib) + " MiB" : std::to_string(limit) + " 字节";
    return "文件 " + utf8_of(path) + " 超过 " + size + "，程序不读入这么大的文件。请检查所选的文件是否正确。";
}

std::string not_a_regular_file_message(const std::filesystem::path& path) {
    return "文件 " + utf8_of(path) +
           " 不是普通文件（是文件夹、管道或设备），程序只读入普通文件。请检查所选的文件是否正确。";
}

namespace {

/// Opens a file for reading after the checks every reader makes: a pipe or a device would block the
/// reader or never end, so only regular files are opened, and only those of at most `limit` bytes.
/// Gives the size found (0 when it could not be had).
std::uintmax_t open_checked(std::ifstream& in, const std::filesystem::path& path, std::uintmax_t limit) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    std::uintmax_t size = 0;
    if (std::filesystem::exists(status)) {
        if (!std::filesystem::is_regular_file(status)) throw error(not_a_regular_file_message(path));
        size = std::filesystem::file_size(path, ec);
        if (ec) size = 0;
        if (size > limit) throw error(file_too_large_message(path, limit));
    }
    in.open(path, std::ios::binary);
    if (!in) throw system_failure("无法打开文件 " + utf8_of(path));
    return size;
}

/// Reads what is left of `in` in pieces, counting `read` bytes so far against `limit` (a file that
/// grows while it is read stops at the limit too).
void read_rest(std::ifstream& in, const std::filesystem::path& path, std::uintmax_t limit,
               std::uintmax_t read, const std::function<void(std::string_view)>& take) {
    std::vector<char> piece(std::size_t{1} << 16);
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        const auto count = static_cast<std::size_t>(in.gcount());
        read += count;
        if (read > limit) throw error(file_too_large_message(path, limit));
        if (count > 0) take({piece.data(), count});
    }
    if (in.bad()) throw system_failure("读取文件 " + utf8_of(path) + " 时出错");
}

} // namespace

std::string read_file_bytes(const std::filesystem::path& path, std::uintmax_t limit) {
    std::ifstream in;
    const std::uintmax_t size = open_checked(in, path, limit);
    // One read of the size found; pieces only for what a growing file added meanwhile.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) throw system_failure("读取文件 " + utf8_of(path) + " 时出错");
    if (in) read_rest(in, path, limit, bytes.size(), [&](std::string_view piece) { bytes.append(piece); });
    return bytes;
}

void read_file_pieces(const std::filesystem::path& path, const std::function<void(std::string_view)>& take,
                      std::uintmax_t limit) {
    std::ifstream in;
    open_checked(in, path, limit);
    read_rest(in, path, limit, 0, take);
}

namespace {

/// Creates a new file beside `path` under a name no other file has, with exclusive creation (an
/// existing file or link of that name is never opened), and gives it open for writing with its name.
/// Each writer so has a temporary file of its own, and nobody can slip a link in its place.
std::FILE* create_temporary_beside(const std::filesystem::path& path, std::filesystem::path& temp) {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[40];
        std::snprintf(suffix, sizeof suffix, ".%08x%04x.tmp~", random(), counter++ & 0xffffu);
        temp = folder / path.filename();
        temp += suffix;
#ifdef _WIN32
        int fd = -1;
        const errno_t failed =
            _wsopen_s(&fd, temp.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY | _O_NOINHERIT,
                      _SH_DENYRW, _S_IREAD | _S_IWRITE);
        if (failed == 0) {
            if (std::FILE* f = _fdopen(fd, "wb")) return f;
            _close(fd);
            break;
        }
        if (failed != EEXIST) break;
#else
        const int fd = ::open(temp.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (std::FILE* f = fdopen(fd, "wb")) return f;
            ::close(fd);
            break;
        }
        if (errno != EEXIST) break;
#endif
    }
    return nullptr;
}

/// Writes `bytes` to a new temporary file beside `path` and flushes them to the disk, so that the
/// rename that follows never names a file whose contents a power loss could still take away. On
/// failure the temporary file is removed and the error names `path`, the file the user knows.
std::filesystem::path write_flushed(std::string_view bytes, const std::filesystem::path& path) {
    std::filesystem::path temp;
    std::FILE* f = create_temporary_beside(path, temp);
    if (!f) {
        const std::error_code why(errno, std::generic_category());
        throw system_failure("无法写入文件 " + utf8_of(path) + "（" + system_error_text(why) + "）");
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
#ifdef _WIN32
    ok = ok && _commit(_fileno(f)) == 0;
#else
    ok = ok && fsync(fileno(f)) == 0;
#endif
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw system_failure("写入文件 " + utf8_of(path) + " 时出错");
    }
    return temp;
}

/// Makes a rename inside `folder` last through a power loss (not done on Windows).
void flush_folder([[maybe_unused]] const std::filesystem::path& folder) {
#ifndef _WIN32
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // The new file is in place either way; a file system that cannot flush folders only loses the
    // guarantee, so a failure here is not reported.
    fsync(fd);
    close(fd);
#endif
}

/// Puts `temp` in the place of `path`, replacing it when it exists. POSIX renames over a file that
/// others have open (they keep reading the old one). Windows refuses while another program holds
/// the old file open without allowing its deletion, so there the move is tried again for a moment
/// before the failure is reported; the old file stays as it was. A read-only file is never replaced.
void replace_file(const std::filesystem::path& temp, const std::filesystem::path& path, std::error_code& ec) {
#ifdef _WIN32
    // A read-only file is not replaced, as Windows itself refuses; Wine would replace it.
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        ec.assign(static_cast<int>(ERROR_ACCESS_DENIED), std::system_category());
        return;
    }
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            ec.clear();
            return;
        }
        const DWORD code = GetLastError();
        ec.assign(static_cast<int>(code), std::system_category());
        if ((code != ERROR_ACCESS_DENIED && code != ERROR_SHARING_VIOLATION) || attempt == 20) return;
        Sleep(50);
    }
#else
    std::filesystem::rename(temp, path, ec);
#endif
}

} // namespace

std::string not_writable_kind_message(const std::filesystem::path& path) {
    return "文件 " + utf8_of(path) +
           " 不是普通文件（是文件夹、管道、设备或链接），程序不会写入它。请另选文件名。";
}

void write_file_atomically(const std::filesystem::path& path, std::string_view bytes) {
    // A pipe, a device or a link in the target's place is refused: replacing it would remove a
    // thing that is no file of the user's, and a link would lead the write elsewhere.
    std::error_code status_error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, status_error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw error(not_writable_kind_message(path));
    const std::filesystem::path temp = write_flushed(bytes, path);
    std::error_code ec;
    replace_file(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw system_failure("无法写入文件 " + utf8_of(path) + "（" + system_error_text(ec) + "）");
    }
    flush_folder(path.parent_path());
}

std::vector<std::string> read_gbk_lines(const std::filesystem::path& path) {
    // CR and LF never occur inside a GBK character, so the bytes can be split before decoding.
    std::vector<std::string> lines = split_lines(read_file_bytes(path));
    for (std::size_t n = 0; n < lines.size(); ++n) {
        try {
            lines[n] = gbk_to_utf8(lines[n]);
        } catch (const error&) {
            throw error("文件 " + utf8_of(path) + " 第 " + std::to_string(n + 1) +
                        " 行的文字不是有效的 GBK 编码");
        }
    }
    return lines;
}

void write_gbk_lines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += utf8_to_gbk(line);
        text += "\r\n";
    }
    write_file_atomically(path, text);
}

} // namespace ternivo
