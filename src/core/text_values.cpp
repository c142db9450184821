/*
 * Small helpers for text from users and files: trimming blanks, strict parsing of 32-bit whole
 * numbers, cutting UTF-8 text by characters for messages, and a parse that throws with a message
 * quoting the trimmed value.
 */
#include "text_values.h"

#include "error.h"

#include <charconv>

namespace ternivo {

std::string trim_blanks(std::string_view text) {
    // Compares unsigned bytes, so only ASCII blanks and control bytes are trimmed, and UTF-8 bytes
    // (0x80 and up) never are.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

std::optional<std::int32_t> parse_whole_number(std::string_view text) {
    const std::string t = trim_blanks(text);
    std::string_view digits = t;
    // std::from_chars takes a minus but no plus, so one leading plus is dropped first. "+12"
    // parses as 12, while "++1" and "+-3" are refused by the next test.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || digits.front() == '+' || (digits.front() == '-' && t.front() == '+'))
        return std::nullopt;
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Out-of-range text such as "3000000000" sets ec, and trailing text such as "12a" leaves end
    // short of the view's end; both give nothing.
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::string_view leading_chars(std::string_view text, std::size_t max_chars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character starts at every byte that is not a UTF-8 continuation byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Cuts at the lead byte of character max_chars + 1. For "日本x" and 1 it returns the three
        // bytes of 日; for 0 it returns an empty view.
        if (chars++ == max_chars) return text.substr(0, i);
    }
    return text;
}

std::string shortened(std::string_view text, std::size_t max_chars) {
    const std::string_view kept = leading_chars(text, max_chars);
    if (kept.size() == text.size()) return std::string(text);
    return std::string(kept) + "…";
}

std::int32_t whole_number_or_throw(std::string_view text, std::string_view what) {
    if (const auto v = parse_whole_number(text)) return *v;
    throw error(std::string(what) + "必须是整数，“" + trim_blanks(text) + "”不是有效的整数");
}

} // namespace ternivo
