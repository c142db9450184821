#include "core/candidate_row.h"
#include "core/indicators.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

using namespace ternivo;
using ternivo::testing::table_fixture;

namespace {

int value_for(int number, const char* key) {
    table_fixture f({number});
    f.table.first();
    return value_of(f.table, key);
}

int value_after(int previous, int number, const char* key) {
    table_fixture f({previous, number});
    f.table.last();
    return value_of(f.table, key);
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
    for (const auto& c : cases)
        EXPECT_EQ(value_after(c.previous, c.number, c.key), c.expected)
            << c.key << " of " << c.number << " after " << c.previous;
}

TEST(Indicators, FgzLooksTwoDrawsBack) {
    table_fixture f({123, 456, 178});
    f.table.last();
    EXPECT_EQ(position_class(f.table, class_family::fgz, 1), 2); // 1 in the draw before the previous
    EXPECT_EQ(position_class(f.table, class_family::fgz, 2), 3);
    EXPECT_EQ(position_class(f.table, class_family::fgz, 3), 3);
    EXPECT_EQ(class_count(f.table, class_family::fgz, 3), 2);
    EXPECT_EQ(group_type_code(f.table, class_family::fgz), 2); // 一隔二中
    EXPECT_EQ(single_type_code(f.table, class_family::fgz), 9 + 6 + 3);
}

TEST(Indicators, FirstRowTakesItselfAsThePreviousDraw) {
    table_fixture f({486, 123});
    f.table.first();
    EXPECT_EQ(value_of(f.table, "ycz"), 3);
    EXPECT_EQ(value_of(f.table, "pd"), 0);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(position_class(f.table, class_family::lgc, p), 3);
        EXPECT_EQ(position_class(f.table, class_family::fgz, p), 1);
    }
    EXPECT_EQ(value_of(f.table, "lgczt"), 1);
    EXPECT_EQ(value_of(f.table, "fgzzt"), 10);
    EXPECT_EQ(f.table.cursor(), 0u);
}

TEST(Indicators, NamesThatAreNoKeyGiveTheSum) {
    table_fixture f({486});
    f.table.first();
    for (const char* name : {"hzz", "HZ", "Hz", "nothing", "testyl", "hzylx", "ylzf", "yl"})
        EXPECT_EQ(value_of(f.table, name), 18) << name;
    EXPECT_FALSE(resolve_key("hzz"));
    EXPECT_TRUE(resolve_key("shigeczzf"));
    EXPECT_TRUE(resolve_key("dxylhzyl"));
    EXPECT_EQ(resolve_key("hzylzf")->kind, derivation::omission_amplitude);
}

TEST(Indicators, TestReadsTheScratchField) {
    table_fixture f({486});
    f.table.first();
    f.table.edit();
    f.table.write(field::test, -7);
    f.table.post();
    EXPECT_EQ(value_of(f.table, "test"), -7);
}

TEST(Indicators, CandidateRowIsJudgedAsTheNextDraw) {
    table_fixture f({100, 200, 785});
    f.at(0);
    {
        candidate_row candidate(f.table, 486, nullptr);
        EXPECT_EQ(f.table.current().qs(), candidate_qs);
        EXPECT_EQ(value_of(f.table, "ycz"), 1);
        EXPECT_EQ(value_of(f.table, "pd"), 1);
        EXPECT_EQ(value_of(f.table, "hzzf"), 2); // 18 after 20
    }
    EXPECT_FALSE(f.table.find(candidate_qs));
    EXPECT_EQ(f.table.row_count(), 3u);
}

TEST(Indicators, CachedValuesFollowChangesOfEarlierRows) {
    table_fixture f({785, 486});
    f.table.last();
    EXPECT_EQ(value_of(f.table, "ycz"), 1);
    f.table.first();
    f.table.edit();
    f.table.write(field::shi, 9); // 795: no longer shares a digit with 486
    f.table.post();
    f.table.last();
    EXPECT_EQ(value_of(f.table, "ycz"), 0);
}
