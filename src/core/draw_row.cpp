/*
 * Converts draw dates between yyyymmdd integers and written text, looks up table fields by name,
 * and words the refusal of the reserved draw numbers. parse_date_text first asks looks_like_date
 * for four digits and a separator, then reads year, month and day with read_number and checks what
 * may follow the day. std::chrono then decides whether that day exists. date_text writes a known
 * date back in the dashed form.
 */
#include "draw_row.h"

#include <chrono>
#include <cstdio>

namespace ternivo {

std::string reserved_qs_message() {
    return "期数 " + std::to_string(prediction_qs) + " 和 " + std::to_string(candidate_qs) +
           " 由程序保留，不能作为开奖期数";
}

// A linear search over field_names; the index found is the field's enum value, because both follow
// the stored order. An unknown name gives nullopt.
std::optional<field> field_by_name(std::string_view name) {
    for (int i = 0; i < field_count; ++i)
        if (field_names[i] == name) return static_cast<field>(i);
    return std::nullopt;
}

std::string date_text(draw_date date) {
    // Zero or less is an unknown date, so the text is empty. Example: 20041018 splits into 2004,
    // 10 and 18 and becomes "2004-10-18".
    if (date <= 0) return {};
    char text[16];
    const int year = date / 10000, month = date / 100 % 100, day = date % 100;
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

/// Reads one to `most` digits at `pos`.
std::optional<int> read_number(std::string_view text, std::size_t& pos, std::size_t least, std::size_t most) {
    int value = 0;
    std::size_t n = 0;
    while (pos < text.size() && is_digit(text[pos]) && n < most) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++n;
    }
    // The read fails when fewer than `least` digits came, or when a digit still follows after
    // `most`. So the year in "20041-10-18" is refused rather than cut to 2004.
    if (n < least || (pos < text.size() && is_digit(text[pos]))) return std::nullopt;
    return value;
}

} // namespace

bool looks_like_date(std::string_view text) {
    return text.size() >= 5 && is_digit(text[0]) && is_digit(text[1]) && is_digit(text[2]) &&
           is_digit(text[3]) && (text[4] == '-' || text[4] == '/');
}

std::optional<draw_date> parse_date_text(std::string_view text) {
    if (!looks_like_date(text)) return std::nullopt;
    std::size_t pos = 0;
    const auto year = read_number(text, pos, 4, 4);
    // The separator is kept so that the day must follow the same one: "2004-10/18" fails.
    const char separator = text[pos++];
    const auto month = read_number(text, pos, 1, 2);
    if (!year || !month || pos >= text.size() || text[pos] != separator) return std::nullopt;
    ++pos;
    const auto day = read_number(text, pos, 1, 2);
    if (!day) return std::nullopt;
    // What may follow: nothing, a note after a blank, or one in brackets.
    if (pos < text.size()) {
        const std::string_view rest = text.substr(pos);
        // The fullwidth bracket is several bytes in UTF-8, so it is matched with starts_with
        // rather than by a single char.
        if (!(rest[0] == ' ' || rest[0] == '\t' || rest[0] == '(' || rest.starts_with("（")))
            return std::nullopt;
    }
    const std::chrono::year_month_day ymd{std::chrono::year(*year),
                                          std::chrono::month(static_cast<unsigned>(*month)),
                                          std::chrono::day(static_cast<unsigned>(*day))};
    // ok() refuses days that do not exist, such as a 30 February.
    if (!ymd.ok() || *year < 1900 || *year > 2999) return std::nullopt;
    return *year * 10000 + *month * 100 + *day;
}

} // namespace ternivo
