#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo::shell {

/// One draw as a source lists it.
struct source_draw {
    std::int32_t qs = 0;
    std::int32_t hm = 0; ///< 0..999
    std::string date;    ///< "YYYY-MM-DD", or empty when the source gives none
    bool operator==(const source_draw&) const = default;
};

/// What one page of a source lists.
struct source_listing {
    std::vector<source_draw> draws; ///< oldest first
    /// How many draws the service says its pages hold in all, when it says so.
    std::optional<std::int64_t> total;
};

/// The most draws one page may list: a longer page is no draw list and is refused before it fills
/// the memory.
inline constexpr std::size_t page_row_limit = 50'000;

/// The number written as three digits "3,7,7", "3 7 7" or "377" (blanks around it allowed);
/// nothing for any other text.
std::optional<std::int32_t> three_digits(std::string_view text);

/// How many decimal digits the text holds, to tell another game's number in a message.
std::size_t digit_count(std::string_view text);

/// A draw number written in seven digits (`2026154`) or in five (`26154`, widened by the century
/// to `2026154`), whose number within its year lies in 1..366; nothing for any other text.
std::optional<std::int32_t> draw_number(std::string_view text);

/// The date "YYYY-MM-DD" that starts `text` when the rest is empty or a note after a blank or in
/// brackets ("2026-06-13(六)", "2025-07-29 21:15:00"); nothing for any other text. The calendar is
/// checked by `check_listing`.
std::optional<std::string> leading_date(std::string_view text);

/// Whether the date is a day of the calendar on which the draw can have been drawn: in the year of
/// its number, and no earlier in the year than its number (one draw a day at most).
bool date_fits(std::int32_t qs, std::string_view date);

/// Checks the draws of a page in the page's own order and puts them oldest first. Refused, with
/// `error` saying why: more than `page_row_limit` draws, a draw listed twice, numbers that do not
/// run one way (newest first or oldest first) all along, numbers that skip a year, and a date
/// that is no day of the calendar, does not fit its draw number or comes before the previous
/// draw's.
void check_listing(std::vector<source_draw>& draws);

/// Refuses draws (oldest first) whose numbers skip a year: the years of two draws in a row must be
/// the same or follow one another.
void check_no_year_skipped(const std::vector<source_draw>& draws);

/// The refusal of a page that lists more than `page_row_limit` draws.
std::string too_many_rows_message();

} // namespace ternivo::shell
