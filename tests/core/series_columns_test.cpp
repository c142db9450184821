// Whole-history columns of the indicator series and the values of a row standing in for the candidate
// row, each checked against the row-by-row values of every key.
#include "core/history_series.h"
#include "core/indicators.h"
#include "core/next_draw.h"
#include "support/table_fixture.h"
#include "support/written_candidate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace ternivo;
using ternivo::testing::table_fixture;

namespace {

/// Every resolvable key: each base with each suffix it takes.
std::vector<std::pair<std::string, key_ref>> every_key() {
    std::vector<std::pair<std::string, key_ref>> keys;
    for (std::size_t b = 0; b < base_indicator_count(); ++b)
        for (const char* suffix : {"", "yl", "zf", "ylzf"}) {
            const std::string key = std::string(base_key(static_cast<std::uint16_t>(b))) + suffix;
            if (const auto ref = resolve_key(key)) keys.emplace_back(key, *ref);
        }
    return keys;
}

std::vector<int> numbers_of(std::size_t draws, std::uint32_t seed) {
    std::vector<int> numbers;
    for (std::size_t i = 0; i < draws; ++i) {
        seed = seed * 1664525u + 1013904223u;
        numbers.push_back(static_cast<int>(seed >> 8) % 1000);
    }
    return numbers;
}

/// The columns of a view of the table's rows as they are now.
void expect_columns_match_rows(const draw_table& rows) {
    const history table(rows.snapshot());
    for (const auto& [key, ref] : every_key()) {
        // A copy made before the column is held, and one made after, are the same values.
        const std::vector<std::int32_t> copy = series_copy(table, ref);
        const std::span<const std::int32_t> column = series_column(table, ref);
        ASSERT_EQ(column.size(), table.row_count()) << key;
        for (std::size_t i = 0; i < column.size(); ++i)
            ASSERT_EQ(column[i], value_at(table, ref, i)) << key << " row " << i;
        ASSERT_EQ(copy, std::vector<std::int32_t>(column.begin(), column.end())) << key;
        ASSERT_EQ(series_copy(table, ref), copy) << key;
    }
}

} // namespace

TEST(SeriesColumns, EveryKeyEqualsItsRowByRowValues) {
    table_fixture f(numbers_of(1500, 7));
    expect_columns_match_rows(f.table);
}

TEST(SeriesColumns, FollowChangedAppendedAndDeletedRows) {
    table_fixture f(numbers_of(1200, 11));
    const key_ref hz_om = *resolve_key("hzyl");
    const std::span<const std::int32_t> held = series_column(f.draws(), hz_om);
    const std::vector<std::int32_t> before(held.begin(), held.end());
    // A row in the middle takes the newest draw's number: every later omission of its sum may change.
    f.table.seek(f.table.row(600).qs());
    f.table.edit();
    f.table.write(field::hm, f.table.row(1199).hm());
    refresh_computed_fields(f.table, {});
    f.table.post();
    const std::span<const std::int32_t> after = series_column(f.draws(), hz_om);
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 600, after.begin()));
    EXPECT_FALSE(std::equal(before.begin(), before.end(), after.begin())); // the change reaches later rows
    expect_columns_match_rows(f.table);
    f.table.last();
    f.table.append();
    f.table.write(field::qs, f.table.row(1199).qs() + 1);
    f.table.write(field::hm, 27);
    refresh_computed_fields(f.table, {});
    f.table.post();
    EXPECT_EQ(series_column(f.draws(), hz_om).size(), 1201u);
    expect_columns_match_rows(f.table);
    f.table.delete_row();
    ASSERT_EQ(f.table.row_count(), 1200u);
    EXPECT_EQ(series_column(f.draws(), hz_om).size(), 1200u);
    EXPECT_EQ(series_column(f.draws(), hz_om).back(), value_at(f.draws(), hz_om, 1199));
    expect_columns_match_rows(f.table);
    // A row deleted in the middle, a digit out of 0..9, and a bulk change rolled back.
    f.at(300);
    f.table.delete_row();
    f.table.edit();
    f.table.write(field::shi, 12);
    f.table.post();
    expect_columns_match_rows(f.table);
    const std::vector<std::int32_t> kept(series_column(f.draws(), hz_om).begin(),
                                         series_column(f.draws(), hz_om).end());
    {
        table_transaction doomed(f.table);
        f.at(10);
        f.table.delete_row();
        f.at(700);
        f.table.edit();
        f.table.write(field::hm, 5);
        refresh_computed_fields(f.table, {});
        f.table.post();
        expect_columns_match_rows(f.table);
    }
    const std::span<const std::int32_t> back = series_column(f.draws(), hz_om);
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), back.begin(), back.end()));
    expect_columns_match_rows(f.table);
}

TEST(SeriesColumns, EmptyTableHasEmptyColumns) {
    table_fixture f;
    EXPECT_TRUE(series_column(f.draws(), *resolve_key("hmyl")).empty());
}

// The candidate row's values come out the same whether the candidate is written into the table or
// stands in for it, for histories shorter than the rows the indicators look back over too.
TEST(ValuesIfReplaced, EqualTheCandidateRowWrittenIntoTheTable) {
    const lwr_settings lwr{5, 1, 2};
    const std::vector<int> candidates = {0, 999, 123, 555, 909, 458, 77, 310};
    for (const std::size_t draws : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{900}}) {
        SCOPED_TRACE("draws " + std::to_string(draws));
        table_fixture f(numbers_of(draws, 3), lwr);
        const std::size_t index = f.table.row_count();
        const lwr_classes classes = compute_cold_warm_hot(f.draws(), index, lwr);
        std::vector<draw_row> rows;
        for (const int number : candidates)
            rows.push_back(candidate_draw_row(number, &classes));
        for (const auto& [key, ref] : every_key()) {
            std::vector<std::int32_t> stood_in(candidates.size());
            values_if_replaced(f.draws(), ref, index, rows, stood_in.data());
            for (std::size_t j = 0; j < candidates.size(); ++j) {
                const history written(ternivo::testing::rows_with_candidate(f.draws(), candidates[j], &lwr));
                ASSERT_EQ(stood_in[j], value_at(written, ref, index)) << key << " for " << candidates[j];
            }
        }
        EXPECT_EQ(f.table.row_count(), index);
    }
}
