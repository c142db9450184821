#include "text_codec.h"

#include "error.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iconv.h>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace ternivo {

namespace {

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

} // namespace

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
    // GB18030 decodes every GBK byte sequence the same way and a few more.
    return convert(gbk, "UTF-8", "GB18030");
}

std::string utf8_to_gbk(std::string_view utf8) {
    if (is_ascii(utf8)) return std::string(utf8);
    return convert(utf8, "GBK", "UTF-8");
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
    return "文件 " + path.string() + " 超过 " + size + "，程序不读入这么大的文件。请检查所选的文件是否正确。";
}

std::string not_a_regular_file_message(const std::filesystem::path& path) {
    return "文件 " + path.string() +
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
    if (!in) throw error("无法打开文件 " + path.string());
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
    if (in.bad()) throw error("读取文件 " + path.string() + " 时出错");
}

} // namespace

std::string read_file_bytes(const std::filesystem::path& path, std::uintmax_t limit) {
    std::ifstream in;
    const std::uintmax_t size = open_checked(in, path, limit);
    // One read of the size found; pieces only for what a growing file added meanwhile.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) throw error("读取文件 " + path.string() + " 时出错");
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

/// Writes `bytes` to the new file `temp` and flushes them to the disk, so that the rename that
/// follows never names a file whose contents a power loss could still take away. On failure `temp`
/// is removed and the error names `path`, the file the user knows.
void write_flushed(const std::filesystem::path& temp, std::string_view bytes,
                   const std::filesystem::path& path) {
#ifdef _WIN32
    std::FILE* f = _wfopen(temp.c_str(), L"wb");
#else
    std::FILE* f = std::fopen(temp.c_str(), "wb");
#endif
    if (!f) throw error("无法写入文件 " + path.string());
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
        throw error("写入文件 " + path.string() + " 时出错");
    }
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

} // namespace

void write_file_atomically(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path temp = path;
    temp += ".tmp~";
    write_flushed(temp, bytes, path);
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw error("无法写入文件 " + path.string() + "（" + ec.message() + "）");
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
            throw error("文件 " + path.string() + " 第 " + std::to_string(n + 1) +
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
