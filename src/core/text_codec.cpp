#include "text_codec.h"

#include "error.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iconv.h>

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

bool is_ascii(std::string_view s) {
    for (const unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

} // namespace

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
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

std::string file_too_large_message(const std::filesystem::path& path, std::uintmax_t limit) {
    constexpr std::uintmax_t mib = std::uintmax_t{1} << 20;
    const std::string size =
        limit % mib == 0 ? std::to_string(limit / mib) + " MiB" : std::to_string(limit) + " 字节";
    return "文件 " + path.string() + " 超过 " + size + "，程序不读入这么大的文件。请检查所选的文件是否正确。";
}

std::string read_file_bytes(const std::filesystem::path& path, std::uintmax_t limit) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (!ec && size > limit) throw error(file_too_large_message(path, limit));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw error("无法打开文件 " + path.string());
    std::string bytes;
    std::vector<char> chunk(std::size_t{1} << 16);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > limit) throw error(file_too_large_message(path, limit));
    }
    if (in.bad()) throw error("读取文件 " + path.string() + " 时出错");
    return bytes;
}

void write_file_atomically(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path temp = path;
    temp += ".tmp~";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw error("无法写入文件 " + path.string());
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            throw error("写入文件 " + path.string() + " 时出错");
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw error("无法写入文件 " + path.string() + "（" + ec.message() + "）");
    }
}

std::vector<std::string> read_gbk_lines(const std::filesystem::path& path) {
    // LF never occurs inside a GBK character, so the bytes can be split before decoding.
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
