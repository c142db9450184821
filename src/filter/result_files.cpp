#include "result_files.h"

#include "core/text_values.h"

#include "core/error.h"
#include "core/number_functions.h"
#include "core/paths.h"
#include "core/text_codec.h"

#include <algorithm>

namespace ternivo {

namespace {

bool is_blank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

/// A bad token as the message quotes it: decoded, and cut to 40 characters.
std::string readable(std::string_view token) {
    constexpr std::size_t max_chars = 40;
    // GBK characters take one or two bytes, so this many bytes hold more than 40 characters even
    // when the last one has to be dropped below.
    std::string_view head = token.substr(0, 2 * max_chars + 2);
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            return shortened(gbk_to_utf8(head), max_chars);
        } catch (const error&) {
            // The cut may have split a character: try once without its last byte.
            if (head.size() == token.size()) break;
            head.remove_suffix(1);
        }
    }
    return "（无法识别的文字）";
}

} // namespace

std::string format_result_file(const bet_list& results, const save_style& style) {
    std::string text;
    if (!style.per_row) {
        for (const auto& e : results.entries())
            text += pad3(e.number()) + "\r\n";
        return text;
    }
    const std::int32_t n = whole_number_or_throw(style.per_row_text, "每行个数");
    if (n < 0) throw error("每行个数不能是负数");
    // A line break follows every (N + 1)-th number, so a full line holds N + 1 numbers.
    const std::int64_t per_line = static_cast<std::int64_t>(n) + 1;
    std::int64_t k = 0;
    for (const auto& e : results.entries()) {
        text += pad3(e.number()) + "  ";
        if (++k % per_line == 0) text += "\r\n";
    }
    return text;
}

std::filesystem::path save_result_file(const std::filesystem::path& chosen, const bet_list& results,
                                       const save_style& style) {
    const std::string text = format_result_file(results, style);
    const std::filesystem::path path = with_extension_appended(chosen, ".txt");
    write_file_atomically(path, text);
    return path;
}

std::vector<int> read_number_text(std::string_view text, int room) {
    std::vector<int> numbers;
    std::size_t at = 0;
    while (at < text.size() && static_cast<int>(numbers.size()) < room) {
        while (at < text.size() && is_blank(text[at]))
            ++at;
        if (at == text.size()) {
            numbers.push_back(0); // a read that meets the end after the blanks yields 0
            break;
        }
        const std::size_t start = at;
        while (at < text.size() && !is_blank(text[at]))
            ++at;
        const std::string_view token = text.substr(start, at - start);
        const bool digits =
            std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
        const auto value = digits ? parse_whole_number(token) : std::nullopt;
        if (!value || *value > 999)
            throw error("号码文件中的“" + readable(token) + "”不是0～999之间的整数，没有导入任何号码");
        numbers.push_back(*value);
    }
    if (!numbers.empty() && numbers.back() == 0) numbers.pop_back();
    return numbers;
}

std::vector<int> read_number_file(const std::filesystem::path& path, int room) {
    return read_number_text(read_file_bytes(path), room);
}

} // namespace ternivo
