/*
 * Checks the functions that look back over earlier draws: omission, amplitude, cold-warm-hot
 * classes, digit omission sums, segment statistics and the derived fields that refresh stores.
 * Each test builds a table_fixture from hm values, moves the cursor with f.at and passes f.draws()
 * and f.here() to the function under test. value_of reads the same quantities by key, so direct
 * calls, keyed lookups and stored row fields are checked against one another. Several checks also
 * assert that computing leaves the table cursor where it was.
 */
#include "core/error.h"
#include "core/history_series.h"
#include "core/indicators.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

using namespace ternivo;
using ternivo::testing::rows_of;
using ternivo::testing::table_fixture;

TEST(HistorySeries, OmissionCountsDrawsSinceTheValueLastOccurred) {
    // Row 3's 1 last occurred at row 0 with two rows between, so 2; row 4 follows a 1 directly, so
    // 0; rows 1 and 2 count every earlier row, since their values never occurred.
    table_fixture f({1, 2, 3, 1, 1});
    struct {
        std::size_t row;
        int expected;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 0}};
    for (const auto& c : cases) {
        f.at(c.row);
        EXPECT_EQ(omission_of(f.draws(), f.here(), "hm"), c.expected) << "row " << c.row;
        EXPECT_EQ(value_of(f.draws(), f.here(), "hmyl"), c.expected) << "row " << c.row;
        // Computing an omission must not move the table cursor.
        EXPECT_EQ(f.table.cursor(), c.row);
    }
}

TEST(HistorySeries, AmplitudesOnTheFirstRow) {
    table_fixture f({486, 123});
    f.at(0);
    // On the first row the amplitude equals hz itself, 18, and the omission amplitude is 0.
    EXPECT_EQ(amplitude_of(f.draws(), f.here(), "hz"), 18);
    EXPECT_EQ(value_of(f.draws(), f.here(), "hzzf"), 18);
    EXPECT_EQ(omission_amplitude_of(f.draws(), f.here(), "hz"), 0);
    f.at(1);
    // 123 follows 486: hz 6 against 18 gives 12, and hz 6 unseen before gives omission 1 after 0,
    // so amplitude 1.
    EXPECT_EQ(amplitude_of(f.draws(), f.here(), "hz"), 12);
    EXPECT_EQ(omission_amplitude_of(f.draws(), f.here(), "hz"), 1);
    EXPECT_EQ(value_of(f.draws(), f.here(), "hzylzf"), 1);
}

TEST(HistorySeries, OmissionOfADerivedSeriesAndOfANonKey) {
    table_fixture f({6, 15, 24, 6});
    f.at(3);
    // hz is 6 on every row: its omission series is 0, 0, 0, 0.
    EXPECT_EQ(omission_of(f.draws(), f.here(), "hz"), 0);
    EXPECT_EQ(omission_of(f.draws(), f.here(), "hzyl"), 0);
    // A name that is no key stands for hz.
    EXPECT_EQ(omission_of(f.draws(), f.here(), "nokey"), 0);
    // hm: 6 last seen three rows back.
    EXPECT_EQ(omission_of(f.draws(), f.here(), "hm"), 2);
    // hmyl series 0, 1, 2, 2: at row 3 the previous row has the same value; at row 2 it is new.
    EXPECT_EQ(omission_of(f.draws(), f.here(), "hmyl"), 0);
    f.at(2);
    // Row 2 holds 2 in the hmyl series 0, 1, 2, 2, so its omission counts both earlier rows.
    EXPECT_EQ(omission_of(f.draws(), f.here(), "hmyl"), 2);
}

TEST(HistorySeries, ColdWarmHotJudgedOnTheWindowBeforeTheDraw) {
    table_fixture f({222, 111, 123, 145, 620, 700, 800, 900, 120});
    f.at(8);
    // Row 8 is judged only on the draws before it; the array holds one class for each digit 0 to
    // 9.
    const lwr_classes classes = compute_cold_warm_hot(f.draws(), f.here(), lwr_settings{7, 1, 3});
    EXPECT_EQ(classes, (lwr_classes{3, 3, 2, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(f.table.cursor(), 8u);
    // The stored classes of the row are those of its digits 1, 2, 0.
    EXPECT_EQ(f.table.read(field::bailwr), 3);
    EXPECT_EQ(f.table.read(field::shilwr), 2);
    // From the array, digit 1 takes 3, digit 2 takes 2 and digit 0 takes 3.
    EXPECT_EQ(f.table.read(field::gelwr), 3);
    // With classes 3, 2, 3 the value is 9*(3-1) + 3*(2-1) + 3 = 24.
    EXPECT_EQ(value_of(f.draws(), f.here(), "lwrtz"), 9 * 2 + 3 * 1 + 3);

    // The first row sees no draws: every digit is cold.
    f.at(0);
    EXPECT_EQ(compute_cold_warm_hot(f.draws(), f.here(), {}), (lwr_classes{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    // Other thresholds shift the classes.
    f.at(8);
    // Other lwr_settings give different classes for the same draws.
    EXPECT_EQ(compute_cold_warm_hot(f.draws(), f.here(), lwr_settings{2, 0, 2})[0], 3);
    EXPECT_EQ(compute_cold_warm_hot(f.draws(), f.here(), lwr_settings{2, 0, 2})[8], 2);
    EXPECT_EQ(compute_cold_warm_hot(f.draws(), f.here(), lwr_settings{2, 0, 2})[1], 1);
}

TEST(HistorySeries, DigitOmissionSums) {
    table_fixture f({812, 100, 200, 888});
    f.at(3);
    EXPECT_EQ(value_of(f.draws(), f.here(), "zxylhz"), 6);
    // bai 8 last at row 0 (2 between), shi 8: never (3 earlier rows), ge 8: never.
    EXPECT_EQ(value_of(f.draws(), f.here(), "dxylhz"), 2 + 3 + 3);
    // 200: bai 2 never before (2 rows), shi and ge 0 on the previous row.
    f.at(2);
    EXPECT_EQ(value_of(f.draws(), f.here(), "dxylhz"), 2 + 0 + 0);
    f.at(3);
    // dxylhz is 8 on row 3 and 2 on row 2, so the amplitude is |8 - 2| = 6.
    EXPECT_EQ(value_of(f.draws(), f.here(), "dxylhzzf"), 6);
}

TEST(HistorySeries, RefreshStoresDerivedFieldsAndLeavesLaterRowsStale) {
    table_fixture f({486, 123, 486, 777});
    const draw_row last_before = f.table.row(3);
    // 486 last appeared at row 0, one row before, so row 2 stores hmyl 1 and amplitude |1 - 1| =
    // 0; row 3's 777 never occurred, so 3, with amplitude |3 - 1| = 2.
    EXPECT_EQ(f.table.row(2)[field::hmyl], 1);
    EXPECT_EQ(f.table.row(2)[field::hmyl_zf], 0);
    EXPECT_EQ(f.table.row(3)[field::hmyl], 3);
    EXPECT_EQ(f.table.row(3)[field::hmyl_zf], 2);

    // Change row 1 to 486 and refresh only that row.
    f.at(1);
    f.table.edit();
    f.table.write(field::hm, 486);
    // refresh_computed_fields recomputes only the row being edited, between write and post.
    refresh_computed_fields(f.table, {});
    f.table.post();
    EXPECT_EQ(f.table.row(1).bai(), 4);
    // Row 1 now repeats row 0's 486, so its omission is 0.
    EXPECT_EQ(f.table.row(1)[field::hmyl], 0);
    EXPECT_EQ(f.table.row(2)[field::hmyl], 1); // stale until the full refresh
    EXPECT_EQ(f.table.row(3), last_before);

    // Refreshing from row 2 on brings every row up to date, as a full refresh does.
    {
        // The transaction covers the refresh of rows 2 onward and commit keeps it.
        table_transaction transaction(f.table);
        refresh_computed_fields_from(f.table, 2, {});
        transaction.commit();
    }
    const auto from_row_2 = rows_of(f.table);
    // Row 2's 486 now directly follows row 1's 486: omission 0 and amplitude |0 - 0| = 0.
    EXPECT_EQ(f.table.row(2)[field::hmyl], 0);
    EXPECT_EQ(f.table.row(2)[field::hmyl_zf], 0);
    refresh_all_computed_fields(f.table, {});
    EXPECT_EQ(rows_of(f.table), from_row_2);
}

TEST(HistorySeries, StoredOmissionAgreesWithTheComputedOneOnEveryRow) {
    std::vector<int> numbers;
    // Values 0 to 36 in a scattered order, so most values repeat at varying distances.
    for (int i = 0; i < 300; ++i)
        numbers.push_back((i * 7919 + 13) % 37);
    table_fixture f(numbers);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        f.at(i);
        ASSERT_EQ(omission_of(f.draws(), f.here(), "hm"), f.table.read(field::hmyl)) << i;
    }
}

TEST(HistorySeries, RefreshingASingleRowGivesFirstDrawValues) {
    table_fixture f({486});
    refresh_all_computed_fields(f.table, {});
    const draw_row& r = f.table.row(0);
    EXPECT_EQ(r[field::hmyl], 0);
    EXPECT_EQ(r[field::hmyl_zf], 0);
    // A lone row has no earlier draw: omissions 0 and every digit class 1.
    EXPECT_EQ(r[field::bailwr], 1);
    EXPECT_EQ(r[field::gelwr], 1);
}

TEST(HistorySeries, SegmentStatistics) {
    table_fixture f({1, 2, 3, 4, 5, 6});
    // The series is indexed by draw number, q for its first value to q + 5 for its last.
    std::vector<std::int32_t> series = {7, 5, 5, 2, 3, 5};
    f.at(0);
    const std::int32_t q = f.first_qs;
    struct {
        std::int32_t stop, start;
        const char* name;
        int expected;
    } cases[] = {
        {q, q + 5, "区段总和", 27},        {q, q + 5, "区段最大值", 7},       {q, q + 5, "区段最小值", 2},
        {q, q + 5, "区段平均值", 4},       {q + 3, q + 4, "区段平均值", 2}, // 2 and 3: 2.5 -> 2
        {q + 3, q + 5, "区段平均振幅", 2}, {q + 4, q + 4, "区段平均振幅", 0}, {q + 4, q + 4, "相同个数", 0},
        {q, q + 5, "相同个数", 3},         {q + 1, q + 2, "相同个数", 2},     {q + 5, q + 5, "区段总和", 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(segment_statistic(f.draws(), series, c.stop, c.start, c.name), c.expected)
            << c.name << " " << c.stop << ".." << c.start;
        // A segment statistic must leave the cursor on row 0.
        EXPECT_EQ(f.table.cursor(), 0u);
    }
    // 3 and 4 average to 3.5, which rounds to the even 4.
    series = {0, 0, 0, 0, 3, 4};
    EXPECT_EQ(segment_statistic(f.draws(), series, q + 4, q + 5, "区段平均值"), 4);
    // The name given alone is no known statistic and throws.
    EXPECT_THROW(segment_statistic(f.draws(), series, q, q, "区段"), error);
}

TEST(HistorySeries, SegmentOfMoreThanFiftyRows) {
    std::vector<int> numbers(120, 5);
    table_fixture f(numbers);
    std::vector<std::int32_t> series;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        series.push_back(static_cast<std::int32_t>(i % 60));
    // Values 0 to 59 each occur twice in 120 rows, and the count is 120 over a range longer than
    // fifty rows.
    EXPECT_EQ(segment_statistic(f.draws(), series, f.first_qs, f.first_qs + 119, "相同个数"), 120);
}

TEST(HistorySeries, SumPeriodTable) {
    const auto t = sum_period_table();
    // Spot checks where indexes 0 and 27 both hold 1000 and 13 and 14 both hold 13.
    EXPECT_EQ(t[0], 1000);
    EXPECT_EQ(t[1], 333);
    EXPECT_EQ(t[13], 13);
    EXPECT_EQ(t[14], 13);
    EXPECT_EQ(t[27], 1000);
    EXPECT_EQ(t[2], 167);
}
