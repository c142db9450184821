/*
 * Reads the parts of a listed draw and checks a whole page's listing. It reads three-digit
 * numbers, draw numbers and leading dates. A draw number is a YYYYNNN integer: `qs / 1000` is its
 * year and `qs % 1000` its number within the year. `check_listing` refuses a page that is too
 * long, has dates off the calendar or out of step with the numbers, runs both ways, repeats a draw
 * or skips a year. It hands the draws back oldest first.
 */
#include "source_listing.h"

#include "core/error.h"
#include "core/text_values.h"

#include <algorithm>
#include <chrono>

namespace ternivo::shell {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool all_digits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, is_digit);
}

int digit_value(char c) {
    return c - '0';
}

// An empty or all-blank text gives an empty view.
std::string_view without_blanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

/// The day of the calendar a "YYYY-MM-DD" text names; nothing when it names none.
std::optional<std::chrono::year_month_day> calendar_day(std::string_view date) {
    // The shape is checked before any digits are read, so `stoi` sees at most four digits. `ok()`
    // then refuses days such as "2026-02-30" or month 13.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::nullopt;
    const std::string_view y = date.substr(0, 4), m = date.substr(5, 2), d = date.substr(8, 2);
    if (!all_digits(y) || !all_digits(m) || !all_digits(d)) return std::nullopt;
    const std::chrono::year_month_day day{
        std::chrono::year(std::stoi(std::string(y))),
        std::chrono::month(static_cast<unsigned>(std::stoi(std::string(m)))),
        std::chrono::day(static_cast<unsigned>(std::stoi(std::string(d))))};
    if (!day.ok()) return std::nullopt;
    return day;
}

int year_of(std::int32_t qs) {
    return qs / 1000;
}

std::string qs_text(std::int32_t qs) {
    return std::to_string(qs);
}

} // namespace

// "377", "3,7,7" and "3 7 7" all give 377. The separated form needs the same separator twice, so
// "3,7 7" is refused.
std::optional<std::int32_t> three_digits(std::string_view text) {
    const std::string_view t = without_blanks(text);
    if (t.size() == 3 && all_digits(t))
        return digit_value(t[0]) * 100 + digit_value(t[1]) * 10 + digit_value(t[2]);
    if (t.size() == 5 && is_digit(t[0]) && is_digit(t[2]) && is_digit(t[4]) && t[1] == t[3] &&
        (t[1] == ',' || t[1] == ' '))
        return digit_value(t[0]) * 100 + digit_value(t[2]) * 10 + digit_value(t[4]);
    return std::nullopt;
}

std::size_t digit_count(std::string_view text) {
    return static_cast<std::size_t>(std::ranges::count_if(text, is_digit));
}

std::optional<std::int32_t> draw_number(std::string_view text) {
    const std::string_view t = without_blanks(text);
    if ((t.size() != 5 && t.size() != 7) || !all_digits(t)) return std::nullopt;
    std::int32_t qs = 0;
    for (const char c : t)
        qs = qs * 10 + digit_value(c);
    // Only five or seven digits pass. Seven-digit "1999001" fails the year check, and "2026000" or
    // "2026367" fail the range 1..366.
    if (t.size() == 5) qs += 2'000'000; // 26154 -> 2026154
    const std::int32_t in_year = qs % 1000;
    if (year_of(qs) < 2000 || in_year < 1 || in_year > 366) return std::nullopt;
    return qs;
}

std::optional<std::string> leading_date(std::string_view text) {
    const std::string_view t = without_blanks(text);
    if (t.size() < 10) return std::nullopt;
    const std::string_view date = t.substr(0, 10);
    const std::string_view rest = t.substr(10);
    // The rest must start with a blank, '(' or a full-width '（'. "2026-06-13(六)" gives
    // "2026-06-13", but "2026-06-13X" is refused. This step does not check the calendar.
    if (!rest.empty() && rest.front() != ' ' && rest.front() != '(' && !rest.starts_with("（"))
        return std::nullopt;
    for (std::size_t i = 0; i < date.size(); ++i)
        if (i == 4 || i == 7 ? date[i] != '-' : !is_digit(date[i])) return std::nullopt;
    return std::string(date);
}

bool date_fits(std::int32_t qs, std::string_view date) {
    const auto day = calendar_day(date);
    if (!day || static_cast<int>(day->year()) != year_of(qs)) return false;
    const auto first = std::chrono::sys_days(day->year() / std::chrono::January / 1);
    // January 1 counts as day 1. Example: 2026154 dated 2026-06-13 (day 164) fits, since 154 ≤
    // 164; 2026200 on that date does not.
    const auto day_of_year = (std::chrono::sys_days(*day) - first).count() + 1;
    return qs % 1000 <= day_of_year;
}

std::string too_many_rows_message() {
    return "列出的开奖数据超过 " + std::to_string(page_row_limit) + " 条，不是开奖数据网页，已放弃读取";
}

void check_no_year_skipped(const std::vector<source_draw>& draws) {
    // Only a rise of more than one year is refused, so the list must already be oldest first:
    // 2024365 followed by 2026001 is refused.
    for (std::size_t i = 1; i < draws.size(); ++i)
        if (year_of(draws[i].qs) - year_of(draws[i - 1].qs) > 1)
            throw error("期号跳过了一年：" + qs_text(draws[i - 1].qs) + " 之后是 " + qs_text(draws[i].qs));
}

void check_listing(std::vector<source_draw>& draws) {
    // The length is checked first, before any per-draw work on a huge list.
    if (draws.size() > page_row_limit) throw error(too_many_rows_message());
    for (const source_draw& d : draws) {
        if (d.date.empty()) continue;
        if (!calendar_day(d.date))
            throw error("第 " + qs_text(d.qs) + " 期的开奖日期“" + shortened(d.date) + "”不是日历上的日期");
        if (!date_fits(d.qs, d.date))
            throw error("第 " + qs_text(d.qs) + " 期的开奖日期 " + d.date + " 与期号不符");
    }
    if (draws.size() >= 2) {
        // The first two draws fix the direction. A later pair that runs the other way is refused:
        // 2026154, 2026153, 2026155 fails at the third draw.
        const bool newest_first = draws[1].qs < draws[0].qs;
        for (std::size_t i = 1; i < draws.size(); ++i) {
            const std::int32_t before = draws[i - 1].qs, qs = draws[i].qs;
            if (qs == before) throw error("第 " + qs_text(qs) + " 期列出了两次");
            if ((qs < before) != newest_first)
                throw error("期号顺序错乱：" + qs_text(before) + " 之后是 " + qs_text(qs));
        }
        // The list is turned oldest first before the year check, which expects that order.
        if (newest_first) std::ranges::reverse(draws);
    }
    check_no_year_skipped(draws);
    for (std::size_t i = 1; i < draws.size(); ++i) {
        const source_draw &before = draws[i - 1], &d = draws[i];
        // Dates compare as strings, which orders them like days because `calendar_day` already
        // accepted each as a fixed "YYYY-MM-DD" form.
        if (!before.date.empty() && !d.date.empty() && d.date < before.date)
            throw error("第 " + qs_text(d.qs) + " 期的开奖日期 " + d.date + " 早于上一期 " +
                        qs_text(before.qs) + " 的 " + before.date);
    }
}

} // namespace ternivo::shell
