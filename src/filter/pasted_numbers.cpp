#include "pasted_numbers.h"

#include "core/text_codec.h"
#include "core/text_values.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace ternivo {

namespace {

/// The full-width separators and the blank of Chinese input, with their ASCII stand-ins.
constexpr std::array<std::pair<std::string_view, char>, 4> wide_separators = {{
    {"，", ','},
    {"；", ';'},
    {"、", ','},
    {"\u3000", ' '},
}};

std::string with_ascii_separators(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t at = 0; at < line.size();) {
        bool replaced = false;
        for (const auto& [wide, ascii] : wide_separators) {
            if (line.substr(at, wide.size()) == wide) {
                out += ascii;
                at += wide.size();
                replaced = true;
                break;
            }
        }
        if (!replaced) out += line[at++];
    }
    return out;
}

std::vector<std::string_view> split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find_first_of(separators, at), text.size());
        if (end > at) parts.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

bool all_digits(std::string_view token, std::size_t length) {
    return token.size() == length &&
           std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int number_of(std::string_view three) {
    return 100 * (three[0] - '0') + 10 * (three[1] - '0') + (three[2] - '0');
}

/// Single digits read three a number; nothing unless they are that.
std::optional<std::vector<int>> digit_triples(const std::vector<std::string_view>& tokens) {
    if (tokens.empty() || tokens.size() % 3 != 0) return std::nullopt;
    if (!std::all_of(tokens.begin(), tokens.end(), [](std::string_view t) { return all_digits(t, 1); }))
        return std::nullopt;
    std::vector<int> numbers;
    for (std::size_t k = 0; k < tokens.size(); k += 3)
        numbers.push_back(100 * (tokens[k][0] - '0') + 10 * (tokens[k + 1][0] - '0') +
                          (tokens[k + 2][0] - '0'));
    return numbers;
}

/// The numbers of one line, or nothing when anything on it is no number.
std::optional<std::vector<int>> line_numbers(std::string_view line) {
    if (auto triples = digit_triples(split(line, " \t,;"))) return triples;
    std::vector<int> numbers;
    for (const std::string_view chunk : split(line, " \t;")) {
        const std::vector<std::string_view> parts = split(chunk, ",");
        if (auto triple = digit_triples(parts); triple && triple->size() == 1) {
            numbers.push_back(triple->front());
            continue;
        }
        for (const std::string_view part : parts) {
            if (!all_digits(part, 3)) return std::nullopt;
            numbers.push_back(number_of(part));
        }
    }
    return numbers;
}

} // namespace

pasted_numbers read_pasted_numbers(std::string_view text) {
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    if (text.substr(0, byte_order_mark.size()) == byte_order_mark) text.remove_prefix(byte_order_mark.size());
    pasted_numbers read;
    int line_number = 0;
    for (const std::string& raw : split_lines(text)) {
        ++line_number;
        const std::string line = trim_blanks(with_ascii_separators(raw));
        if (line.empty()) continue;
        if (const auto numbers = line_numbers(line))
            read.numbers.insert(read.numbers.end(), numbers->begin(), numbers->end());
        else
            read.unread.push_back({line_number, line});
    }
    return read;
}

std::string pasted_summary(const pasted_numbers& read) {
    constexpr std::size_t lines_shown = 20;
    std::string text = read.numbers.empty() ? std::string("没有读到号码。")
                                            : "读到" + std::to_string(read.numbers.size()) + "个号码。";
    if (read.unread.empty()) return text;
    text += "\n以下" + std::to_string(read.unread.size()) + "行不是号码，没有读入：";
    for (std::size_t k = 0; k < read.unread.size() && k < lines_shown; ++k)
        text += "\n第" + std::to_string(read.unread[k].line) + "行：" + shortened(read.unread[k].text);
    if (read.unread.size() > lines_shown) text += "\n……";
    return text;
}

} // namespace ternivo
