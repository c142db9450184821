/*
 * Tests the helpers that read and check a single source listing. `three_digits`, `draw_number` and
 * `leading_date` each turn one text field into a value, or into `nullopt` when the field has the
 * wrong shape. `date_fits` compares a date with its draw number. `check_listing` puts a whole
 * listing oldest first and throws `error` when the dates run backwards or there are too many rows.
 * The rows come from the shared `draws_of` helper.
 */
#include "shell/source_listing.h"

#include "core/error.h"
#include "support/source_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace ternivo::shell {

// Each text is paired with what `three_digits` should return, and `nullopt` marks a refusal.
// Refused are mixed separators, doubled spaces, dashes, two or four digits, empty text and
// full-width digits.
TEST(source_listing, digits_are_read_written_three_ways_and_no_other) {
    const std::vector<std::pair<const char*, std::optional<std::int32_t>>> cases = {
        {"3,7,7", 377},
        {"3 7 7", 377},
        {"377", 377},
        {" 0 0 7 ", 7},
        {"007", 7},
        {"3,7 7", std::nullopt},
        {"3-7-7", std::nullopt},
        {"37", std::nullopt},
        {"3777", std::nullopt},
        {"3,7,7,1", std::nullopt},
        {"a77", std::nullopt},
        {"01,05,12", std::nullopt},
        {"3  7  7", std::nullopt},
        {"", std::nullopt},
        {"1 2 3 4 5", std::nullopt},
        {"３７７", std::nullopt}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(three_digits(text), expected) << text;
    // `digit_count` still counts the digits of a text that `three_digits` refuses.
    EXPECT_EQ(digit_count("1 2 3 4 5"), 5u);
}

TEST(source_listing, draw_numbers_have_seven_digits_or_five_widened_by_the_century) {
    // A five-digit number gets the century in front, so "26154" becomes 2026154 and "04001"
    // becomes 2004001. A draw part of 000 or above 366 is refused.
    const std::vector<std::pair<const char*, std::optional<std::int32_t>>> cases = {
        {"2026154", 2026154},     {"26154", 2026154},        {"04001", 2004001},
        {" 2026366 ", 2026366},   {"2026000", std::nullopt}, {"2026367", std::nullopt},
        {"202615", std::nullopt}, {"1999001", std::nullopt}, {"2026-154", std::nullopt},
        {"", std::nullopt}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(draw_number(text), expected) << text;
}

TEST(source_listing, dates_are_read_from_the_front_and_must_fit_the_draw_number) {
    // The date must be yyyy-mm-dd at the front, followed by nothing, a bracket of either width, or
    // a space and a time.
    EXPECT_EQ(leading_date("2026-06-13(六)"), "2026-06-13");
    EXPECT_EQ(leading_date("2026-06-13（六）"), "2026-06-13");
    EXPECT_EQ(leading_date("2025-07-29 21:15:00"), "2025-07-29");
    EXPECT_EQ(leading_date("2026/06/13"), std::nullopt);
    EXPECT_EQ(leading_date("2026-06-13x"), std::nullopt);
    EXPECT_EQ(leading_date("26-06-13"), std::nullopt);

    struct test_case {
        std::int32_t qs;
        const char* date;
        bool fits;
    };
    // A draw number fits its date only when the year matches and the draw part is no more than the
    // day of the year. For 2026-06-13 that day is 31+28+31+30+31+13 = 164, so draw 164 fits and
    // draw 165 does not.
    const std::vector<test_case> cases = {
        {2026154, "2026-06-13", true},  // day 164 of the year
        {2026164, "2026-06-13", true},  // a draw every day up to it
        {2026165, "2026-06-13", false}, // more draws than days
        {2026154, "2025-06-13", false}, // another year
        {2024366, "2024-12-31", true},  // a leap year
        {2025001, "2025-02-29", false}, // no such day
    };
    for (const test_case& c : cases)
        EXPECT_EQ(date_fits(c.qs, c.date), c.fits) << c.qs << " " << c.date;
}

TEST(source_listing, a_listing_runs_one_way_and_is_put_oldest_first) {
    using testing::draws_of;
    std::vector<source_draw> newest_first = draws_of(2026001, 2026004);
    std::ranges::reverse(newest_first);
    // `check_listing` reverses a newest-first listing in place.
    check_listing(newest_first);
    EXPECT_EQ(newest_first, draws_of(2026001, 2026004));

    // Across New Year, with draws missing within a year (a source may lack some).
    std::vector<source_draw> across = draws_of(2025350, 2025352);
    for (const source_draw& d : draws_of(2026003, 2026004))
        across.push_back(d);
    const std::vector<source_draw> expected = across;
    // A listing that is already oldest first, with gaps and a change of year, is left as it is.
    check_listing(across);
    EXPECT_EQ(across, expected);

    std::vector<source_draw> earlier_date = draws_of(2026010, 2026011);
    earlier_date[0].date = "2026-01-12";
    earlier_date[1].date = "2026-01-11"; // fits its number, but comes before the draw before it
    EXPECT_THROW(
        {
            try {
                check_listing(earlier_date);
            } catch (const error& e) {
                EXPECT_STREQ(e.what(), "第 2026011 期的开奖日期 2026-01-11 早于上一期 2026010 的 2026-01-12");
                throw;
            }
        },
        error);

    // One row past `page_row_limit` is refused.
    std::vector<source_draw> too_many(page_row_limit + 1);
    EXPECT_THROW(check_listing(too_many), error);
}

} // namespace ternivo::shell
