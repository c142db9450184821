/*
 * Checks a shipped draw history against the checksum list beside it before parsing it. The file's
 * entry gives a size and a SHA-256 digest; the file must be a regular file that matches both
 * before its text is read. Each failure becomes one message from damaged, naming the file and
 * pointing the user to reinstalling or importing draws.
 */
#include "shipped_history.h"

#include "error.h"
#include "paths.h"
#include "sha256.h"
#include "text_codec.h"

#include <charconv>

namespace ternivo {

namespace {

std::string damaged(const std::filesystem::path& file, const std::string& what) {
    return "随程序提供的历史开奖文件 " + utf8_of(file) + " " + what +
           "，没有载入。请重新安装程序，或用“数据更新”导入开奖数据。";
}

} // namespace

std::optional<shipped_checksum> find_shipped_checksum(std::string_view listing, std::string_view name) {
    for (const std::string& line : split_lines(listing)) {
        if (line.empty() || line.front() == '#') continue;
        const std::size_t a = line.find(' ');
        const std::size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
        // A line needs two spaces; the name is the text before the first, and the digest is
        // everything after the second.
        if (b == std::string::npos || std::string_view(line).substr(0, a) != name) continue;
        shipped_checksum sum;
        const std::string_view size = std::string_view(line).substr(a + 1, b - a - 1);
        // A size that does not parse ends the search with no entry rather than going on to later
        // lines.
        if (std::from_chars(size.data(), size.data() + size.size(), sum.size).ec != std::errc())
            return std::nullopt;
        sum.sha256 = line.substr(b + 1);
        return sum;
    }
    return std::nullopt;
}

draw_file_contents read_shipped_history(const std::filesystem::path& file) {
    const std::filesystem::path list = file.parent_path() / shipped_checksums_file;
    std::optional<shipped_checksum> expected;
    try {
        // An unreadable list counts as one without the entry.
        expected = find_shipped_checksum(read_file_bytes(list, 1 << 20), utf8_of(file.filename()));
    } catch (const error&) {
    }
    if (!expected) throw error(damaged(file, "没有校验记录（" + utf8_of(list) + " 中没有它）"));

    std::error_code ec;
    // status follows links, so a link to a regular file passes; an error gives a status that is
    // not a regular file.
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (!std::filesystem::is_regular_file(status))
        throw error(damaged(file, "不是普通文件（是文件夹、设备或指向它们的链接）"));
    std::string bytes;
    try {
        // A limit one byte over the listed size lets the size check below catch a longer file.
        bytes = read_file_bytes(file, expected->size + 1);
    } catch (const error& e) {
        throw error(damaged(file, std::string("无法读取（") + e.what() + "）"));
    }
    if (bytes.size() != expected->size)
        throw error(damaged(file, "不完整或已被改动：大小应为 " + std::to_string(expected->size) +
                                      " 字节，实为 " + std::to_string(bytes.size()) + " 字节"));
    if (sha256_hex(bytes) != expected->sha256)
        throw error(damaged(file, "已被改动：内容与校验值（SHA-256）不符"));
    try {
        return read_draw_text(bytes);
    } catch (const error& e) {
        throw error(damaged(file, std::string("无法读取：") + e.what()));
    }
}

} // namespace ternivo
