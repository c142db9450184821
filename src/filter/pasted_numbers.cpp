/*
 * Turns pasted or file text into numbers. read_pasted_numbers drops a leading byte order mark,
 * splits the text into lines and blanks out each Chinese separator. It then hands every non-blank
 * line to line_numbers. That function reads the whole line first and, failing that, each word
 * split at its commas; both ways go through numbers_of. A line neither way reads is kept, as
 * written, among the rejected lines.
 */
#include "pasted_numbers.h"

#include "core/text_codec.h"

#include <algorithm>
#include <array>
#include <optional>

namespace ternivo {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
// These are multi-byte strings, not chars, so the single-byte sets given to find_first_of cannot
// hold them; with_plain_separators blanks them out before any split.
constexpr std::array<std::string_view, 3> wide_separators = {"，", "、", "；"};

bool all_digits(std::string_view word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int number_of(std::string_view digits) {
    int n = 0;
    for (const char c : digits)
        n = 10 * n + (c - '0');
    return n;
}

/// The pieces of `text` between the separators in `separators`, empty pieces left out.
std::vector<std::string_view> split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // The loop runs one step past the last separator so the tail piece is taken: for "1,,2" the
    // ends are 1, 2 and 4, giving "1" and "2".
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

/// Three-digit numbers, or single digits taken three at a time; nothing when the pieces are neither.
std::optional<std::vector<int>> numbers_of(const std::vector<std::string_view>& pieces) {
    std::vector<int> numbers;
    // With no pieces at all this test passes and an empty list comes back, so a line or word made
    // only of commas or semicolons adds no number and is not rejected.
    if (std::all_of(pieces.begin(), pieces.end(),
                    [](std::string_view p) { return p.size() == 3 && all_digits(p); })) {
        for (const std::string_view p : pieces)
            numbers.push_back(number_of(p));
        return numbers;
    }
    // Single digits are grouped in order: "1 2 3 4 5 6" gives 123 and 456, while seven digits fail
    // the multiple-of-three test.
    if (pieces.size() % 3 == 0 && std::all_of(pieces.begin(), pieces.end(), [](std::string_view p) {
            return p.size() == 1 && all_digits(p);
        })) {
        for (std::size_t i = 0; i < pieces.size(); i += 3)
            numbers.push_back(100 * number_of(pieces[i]) + 10 * number_of(pieces[i + 1]) +
                              number_of(pieces[i + 2]));
        return numbers;
    }
    return std::nullopt;
}

/// The numbers of one line: the whole line read at once ("1 2 3"), or else word by word, each word
/// split at its commas ("123 4,5,6").
std::optional<std::vector<int>> line_numbers(std::string_view line) {
    constexpr std::string_view blanks = " \t";
    constexpr std::string_view marks = ",;";
    // A mixed line fails here, since "123 4,5,6" splits into four pieces of unequal size; word by
    // word it gives 123 and then 456.
    if (auto whole = numbers_of(split(line, " \t,;"))) return whole;
    std::vector<int> numbers;
    for (const std::string_view word : split(line, blanks)) {
        const auto some = numbers_of(split(word, marks));
        // One unreadable word rejects the whole line, dropping the numbers its earlier words gave.
        if (!some) return std::nullopt;
        numbers.insert(numbers.end(), some->begin(), some->end());
    }
    return numbers;
}

/// The line with each Chinese separator turned into a blank.
std::string with_plain_separators(std::string_view line) {
    std::string plain;
    plain.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        const auto wide = std::find_if(wide_separators.begin(), wide_separators.end(),
                                       [&](std::string_view s) { return line.substr(i).starts_with(s); });
        if (wide != wide_separators.end()) {
            plain += ' ';
            i += wide->size();
        } else {
            plain += line[i++];
        }
    }
    return plain;
}

} // namespace

pasted_numbers read_pasted_numbers(std::string_view text) {
    if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
    pasted_numbers read;
    for (const std::string& written : split_lines(text)) {
        const std::string line = with_plain_separators(written);
        // This is checked after the wide separators are blanked, so a line holding only those
        // counts as empty.
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        if (const auto numbers = line_numbers(line))
            read.numbers.insert(read.numbers.end(), numbers->begin(), numbers->end());
        else
            read.rejected_lines.push_back(written);
    }
    return read;
}

} // namespace ternivo
