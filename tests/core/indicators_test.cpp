/*
 * Checks the indicator values that value_of and value_at give for keys, the lgc and fgz class
 * families that compare a draw with one or two earlier draws, and a candidate number judged as if
 * it were the next draw. Single-draw values come from one- or two-row fixtures. The later tests
 * build long pseudo-random histories and compare omissions read in several row orders against a
 * plain walk back over an array of the series, also after rows change and for candidates. The
 * series cache is cleared before each order, so every order fills it anew.
 */
#include "core/history_series.h"
#include "core/indicators.h"
#include "core/next_draw.h"
#include "core/series_cache.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace ternivo;
using ternivo::testing::table_fixture;

namespace {

// With one row the draw is its own previous draw, so any comparison sees the number itself.
int value_for(int number, const char* key) {
    table_fixture f({number});
    f.table.first();
    return value_of(f.draws(), f.here(), key);
}

// The value is read on the second row, so comparisons use previous as the draw before.
int value_after(int previous, int number, const char* key) {
    table_fixture f({previous, number});
    f.table.last();
    return value_of(f.draws(), f.here(), key);
}

} // namespace

TEST(Indicators, ValuesOfOneDraw) {
    struct {
        int number;
        const char* key;
        int expected;
    } cases[] = {
        {486, "hm", 486},
        {486, "bai", 4},
        {486, "shi", 8},
        {486, "ge", 6},
        {486, "zdm", 8},
        {486, "zxm", 4},
        {486, "zjm", 6},
        {455, "zjm", 5},
        {0, "zjm", 0},
        {90, "zjm", 0},
        {919, "zjm", 9},
        {486, "kd", 4},
        {486, "aver", 6},
        {455, "aver", 5},
        {454, "aver", 4},
        {222, "ac", 1},
        {332, "ac", 2},
        {246, "ac", 2},
        {378, "ac", 3},
        {112, "ac", 2},
        {135, "ac", 2},
        {486, "id", 2},
        {486, "baishicz", 4},
        {486, "baigecz", 2},
        {486, "shigecz", 2},
        {124, "lhgs", 2},
        {123, "lhgs", 3},
        {91, "lhgs", 3},
        {486, "lhgs", 0},
        {901, "lhgs", 3},
        {555, "lhgs", 0},
        {486, "sd", 2},
        {486, "mj", 7},
        {90, "mj", 9},
        {909, "mj", 9},
        {486, "hz", 18},
        {486, "hw", 8},
        {486, "baishihe", 12},
        {486, "baigehe", 10},
        {486, "shigehe", 14},
        {358, "jshe", 8},
        {358, "oshe", 8},
        {358, "zshe", 8},
        {358, "hshe", 8},
        {109, "zshe", 1},
        {109, "hshe", 9},
        {741, "dzxqdshe", 7},
        {741, "dzxqzshe", 4},
        {741, "dzxqxshe", 1},
        {759, "dxqdshe", 21},
        {403, "dxqxshe", 7},
        {369, "0lhe", 18},
        {147, "1lhe", 12},
        {258, "2lhe", 15},
        {549, "c3yshe", 3},
        {549, "c4yshe", 2},
        {549, "c5yshe", 8},
        {375, "wjhe", 32},
        {375, "fwjhe", 28},
        {375, "jwhe", 11},
        {486, "zdmzjmhe", 14},
        {486, "zdmzxmhe", 12},
        {486, "zjmzxmhe", 10},
        // classes that need no earlier draw
        {741, "baiweidzx", 1},
        {741, "shiweidzx", 2},
        {741, "geweidzx", 3},
        {741, "dzxtz", 6},
        {741, "dzxzt", 6},
        {777, "dzxzt", 10},
        {0, "dzxzt", 1},
        {741, "dzxdsgs", 1},
        {30, "baiwei012l", 1},
        {30, "shiwei012l", 1},
        {31, "gewei012l", 2},
        {258, "012ltz", 27},
        {369, "012l0lgs", 3},
        {147, "012lzt", 4},
    };
    // Worked numbers: 486 gives hz 18 = 4+8+6, kd 4 = 8-4 and baishihe 12 = 4+8.
    for (const auto& c : cases)
        EXPECT_EQ(value_for(c.number, c.key), c.expected) << c.key << " of " << c.number;
}

TEST(Indicators, ValuesThatCompareWithThePreviousDraw) {
    struct {
        int previous, number;
        const char* key;
        int expected;
    } cases[] = {
        {785, 486, "ycz", 1},
        {812, 888, "ycz", 3},
        {812, 884, "ycz", 2},
        {785, 486, "pd", 1},
        {785, 486, "baiweilgc", 1},
        {785, 486, "shiweilgc", 3},
        {785, 486, "geweilgc", 1},
        {785, 426, "shiweilgc", 2},
        {90, 901, "baiweilgc", 3},
        {90, 819, "baiweilgc", 1},
        {785, 486, "lgctz", 9 * 0 + 3 * 2 + 1},
        {785, 486, "lgcgmgs", 0},
        {785, 486, "lgccmgs", 1},
        {785, 486, "lgczt", 8},
        // On the second row both earlier draws are the first row: 隔 cannot occur.
        {785, 486, "shiweifgz", 1},
        {785, 486, "baiweifgz", 3},
        {785, 486, "fgzgmgs", 0},
    };
    // ycz counts digits of the new draw found in the previous one: 486 after 785 shares 8, so 1;
    // 888 after 812 has three 8s, so 3. lgctz for classes 1, 3, 1 is 9*0 + 3*2 + 1 = 7.
    for (const auto& c : cases)
        EXPECT_EQ(value_after(c.previous, c.number, c.key), c.expected)
            << c.key << " of " << c.number << " after " << c.previous;
}

TEST(Indicators, FgzLooksTwoDrawsBack) {
    table_fixture f({123, 456, 178});
    f.table.last();
    EXPECT_EQ(position_class(f.draws(), f.here(), class_family::fgz, 1),
              2); // 1 in the draw before the previous
    EXPECT_EQ(position_class(f.draws(), f.here(), class_family::fgz, 2), 3);
    EXPECT_EQ(position_class(f.draws(), f.here(), class_family::fgz, 3), 3);
    EXPECT_EQ(class_count(f.draws(), f.here(), class_family::fgz, 3), 2);
    EXPECT_EQ(group_type_code(f.draws(), f.here(), class_family::fgz), 2); // 一隔二中
    // With classes 2, 3, 3 the single type is 9*(2-1) + 3*(3-1) + 3 = 18.
    EXPECT_EQ(single_type_code(f.draws(), f.here(), class_family::fgz), 9 + 6 + 3);
}

TEST(Indicators, FirstRowTakesItselfAsThePreviousDraw) {
    table_fixture f({486, 123});
    f.table.first();
    // 486 compared with itself shares all three digits, so ycz is 3 and pd 0.
    EXPECT_EQ(value_of(f.draws(), f.here(), "ycz"), 3);
    EXPECT_EQ(value_of(f.draws(), f.here(), "pd"), 0);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(position_class(f.draws(), f.here(), class_family::lgc, p), 3);
        EXPECT_EQ(position_class(f.draws(), f.here(), class_family::fgz, p), 1);
    }
    EXPECT_EQ(value_of(f.draws(), f.here(), "lgczt"), 1);
    EXPECT_EQ(value_of(f.draws(), f.here(), "fgzzt"), 10);
    // Reading values on the first row leaves the cursor there.
    EXPECT_EQ(f.table.cursor(), 0u);
}

TEST(Indicators, NamesThatAreNoKeyGiveTheSum) {
    table_fixture f({486});
    f.table.first();
    for (const char* name : {"hzz", "HZ", "Hz", "nothing", "testyl", "hzylx", "ylzf", "yl"})
        EXPECT_EQ(value_of(f.draws(), f.here(), name), 18) << name;
    EXPECT_FALSE(resolve_key("hzz"));
    EXPECT_TRUE(resolve_key("shigeczzf"));
    EXPECT_TRUE(resolve_key("dxylhzyl"));
    // Suffixes after a known key resolve, and hzylzf resolves with omission_amplitude.
    EXPECT_EQ(resolve_key("hzylzf")->kind, derivation::omission_amplitude);
}

TEST(Indicators, TestHasNoValuesOutsideAnAnalysis) {
    table_fixture f({486});
    // With no analysis running, the key test yields 0 for row 0.
    EXPECT_EQ(value_of(f.draws(), 0, "test"), 0);
}

TEST(Indicators, ACandidateIsJudgedAsTheNextDraw) {
    table_fixture f({100, 200, 785});
    f.at(0);
    // The candidate 486 takes index 3, the position after the last of three rows.
    const next_draw next = candidate_draw(f.draws(), next_draw_position(f.draws()), 486, lwr_settings{});
    EXPECT_EQ(next.index, 3u);
    EXPECT_EQ(value_at(f.draws(), *resolve_key("ycz"), next), 1);
    EXPECT_EQ(value_at(f.draws(), *resolve_key("pd"), next), 1);
    // 785 has hz 20 and 486 has 18, so the amplitude is |18 - 20| = 2.
    EXPECT_EQ(value_at(f.draws(), *resolve_key("hzzf"), next), 2); // 18 after 20
    // Judging a candidate adds no row, stores no candidate_qs and leaves the cursor on row 0.
    EXPECT_FALSE(f.table.find(candidate_qs));
    EXPECT_EQ(f.table.row_count(), 3u);
    EXPECT_EQ(f.table.cursor(), 0u);
}

TEST(Indicators, CachedValuesFollowChangesOfEarlierRows) {
    table_fixture f({785, 486});
    f.table.last();
    EXPECT_EQ(value_of(f.draws(), f.here(), "ycz"), 1);
    f.table.first();
    f.table.edit();
    // The first row becomes 795; the cached value on row 1 must follow the edit.
    f.table.write(field::shi, 9); // 795: no longer shares a digit with 486
    f.table.post();
    f.table.last();
    EXPECT_EQ(value_of(f.draws(), f.here(), "ycz"), 0);
}

namespace {

/// A reproducible history long enough to span several cache blocks.
std::vector<int> long_history(std::size_t draws) {
    std::vector<int> numbers;
    // A linear congruential generator whose unsigned arithmetic wraps modulo 2^32; the same seed
    // always gives the same history.
    std::uint32_t state = 20240601;
    for (std::size_t i = 0; i < draws; ++i) {
        state = state * 1664525u + 1013904223u;
        // Shifting by 8 drops the low bits, which cycle quickly in such a generator; the 24 bits
        // left fit an int before % 1000.
        numbers.push_back(static_cast<int>(state >> 8) % 1000);
    }
    return numbers;
}

/// Rows strictly between row i and the latest earlier row with the same value, counted on a plain
/// array of the series' values.
std::int32_t walked_omission(const std::vector<std::int32_t>& values, std::size_t i) {
    std::int32_t count = 0;
    // Stops at the first earlier equal value or at row 0, so row 0 gives 0 and a value never seen
    // gives i.
    for (std::size_t j = i; j > 0 && values[j - 1] != values[i]; --j)
        ++count;
    return count;
}

std::vector<std::int32_t> series_values(const history& table, std::string_view key) {
    // derivation::value reads the plain series, with no omission or amplitude applied.
    const key_ref ref{*resolve_base(key), derivation::value};
    std::vector<std::int32_t> values;
    for (std::size_t i = 0; i < table.row_count(); ++i)
        values.push_back(value_at(table, ref, i));
    return values;
}

/// Rows in ascending, descending and scattered order, and a few far jumps.
std::vector<std::vector<std::size_t>> access_orders(std::size_t rows) {
    std::vector<std::size_t> up(rows), down, scattered, jumps;
    for (std::size_t i = 0; i < rows; ++i)
        up[i] = i;
    down.assign(up.rbegin(), up.rend());
    for (std::size_t i = 0; i < rows; ++i)
        scattered.push_back(i * 7919 % rows);
    // Far jumps back and forth, with 1500 to 1502 read in a row; these indexes need more than 1502
    // rows.
    jumps = {rows - 1, 0, rows / 2, rows - 2, 3, rows - 1, 1500, 1501, 1502, 40, rows - 3};
    return {up, down, scattered, jumps};
}

} // namespace

TEST(Indicators, OmissionsEqualAWalkBackInEveryOrderOfRows) {
    table_fixture f(long_history(2600));
    const std::size_t rows = f.table.row_count();
    for (const char* key : {"hm", "bai", "hz", "kd", "zxylhz", "dxylhz", "baiweilgc", "lgczt", "test"}) {
        SCOPED_TRACE(key);
        // Clearing first makes the reference values come from a fresh cache.
        f.draws().cache().clear();
        const std::vector<std::int32_t> values = series_values(f.draws(), key);
        const key_ref om{*resolve_base(key), derivation::omission};
        const key_ref om_zf{*resolve_base(key), derivation::omission_amplitude};
        for (const auto& order : access_orders(rows)) {
            f.draws().cache().clear();
            for (const std::size_t i : order) {
                const std::int32_t expected = walked_omission(values, i);
                ASSERT_EQ(value_at(f.draws(), om, i), expected) << "row " << i;
                // The amplitude is the change from the previous row's omission, taken as 0 before
                // row 0.
                const std::int32_t before = i > 0 ? walked_omission(values, i - 1) : 0;
                ASSERT_EQ(value_at(f.draws(), om_zf, i), std::abs(expected - before)) << "row " << i;
            }
        }
    }
}

TEST(Indicators, OmissionsFollowChangedRowsAndCandidates) {
    table_fixture f(long_history(2100));
    const key_ref om{*resolve_base("hm"), derivation::omission};
    const std::size_t last = f.table.row_count() - 1;
    EXPECT_EQ(value_at(f.draws(), om, last), walked_omission(series_values(f.draws(), "hm"), last));
    for (const std::size_t changed : {std::size_t{2050}, std::size_t{1023}, std::size_t{5}}) {
        // The changed number takes the value of the newest draw: the newest omission shrinks.
        f.table.seek(f.table.row(changed).qs());
        f.table.edit();
        f.table.write(field::hm, f.table.row(last).hm());
        refresh_computed_fields(f.table, {});
        f.table.post();
        const std::vector<std::int32_t> values = series_values(f.draws(), "hm");
        // The rows around the change and the last row must all match a walk over the new values.
        for (const std::size_t i : {changed - 1, changed, changed + 1, last})
            EXPECT_EQ(value_at(f.draws(), om, i), walked_omission(values, i)) << "row " << i;
    }
    f.table.last();
    // 0 and 999, the last row's number (omission 0), the one before it, and 0 again, read after
    // the earlier candidates.
    for (const int number : {0, 999, f.table.row(last).hm(), f.table.row(last - 1).hm(), 0}) {
        const next_draw next = candidate_draw(f.draws(), last + 1, number, lwr_settings{});
        std::vector<std::int32_t> values = series_values(f.draws(), "hm");
        // The candidate is appended to the series as row last + 1 for the reference walk.
        values.push_back(number);
        EXPECT_EQ(value_at(f.draws(), *resolve_key("hmyl"), next), walked_omission(values, last + 1))
            << number;
        EXPECT_EQ(value_at(f.draws(), *resolve_key("hmylzf"), next),
                  std::abs(walked_omission(values, last + 1) - walked_omission(values, last)))
            << number;
    }
}
