#include "views/comprehensive_list.h"
#include "views/digit_map.h"
#include "views/type_lists.h"

#include "support/table_fixture.h"

#include <gtest/gtest.h>

using namespace ternivo;
using namespace ternivo::views;
using ternivo::testing::table_fixture;

namespace {

std::vector<std::string> row_texts(const list_grid& grid, int row) {
    std::vector<std::string> texts;
    for (int c = 0; c < grid.column_count(); ++c)
        texts.push_back(grid.cell(row, c).text);
    return texts;
}

using texts = std::vector<std::string>;

list_rows all_rows(const table_fixture& f) {
    return {0, f.table.row_count() - 1};
}

} // namespace

TEST(DigitMap, AWorkedExample) {
    // 9 leaves after the first draw; 3 is drawn twice in a row; 0 is never drawn.
    table_fixture f({139, 345, 512, 778});
    const list_grid grid = digit_map(f.draws(), all_rows(f));
    ASSERT_EQ(grid.row_count(), 1 + 4 + 6);
    EXPECT_EQ(row_texts(grid, 0),
              (texts{"期号", "开奖号", "指标值", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(row_texts(grid, 1),
              (texts{"2020001", "139", "139", "1", "1", "1", "3", "1", "1", "1", "1", "1", "9"}));
    EXPECT_EQ(row_texts(grid, 2),
              (texts{"2020002", "345", "345", "2", "1", "2", "3", "4", "5", "2", "2", "2", "1"}));
    EXPECT_EQ(row_texts(grid, 3),
              (texts{"2020003", "512", "512", "3", "1", "2", "1", "1", "5", "3", "3", "3", "2"}));
    EXPECT_EQ(row_texts(grid, 4),
              (texts{"2020004", "778", "778", "4", "1", "1", "2", "2", "1", "4", "7", "8", "3"}));
    EXPECT_EQ(row_texts(grid, 5), row_texts(grid, 0));
    // Gaps: 3 drawn twice in a row has gap 0; 1 once after one draw (1 / 2 hits rounds to 0);
    // 9, 0 and 6 never come back after the first row.
    EXPECT_EQ(row_texts(grid, 6),
              (texts{"", "出现次数", "", "0", "2", "1", "2", "1", "2", "0", "1", "1", "1"}));
    EXPECT_EQ(row_texts(grid, 7),
              (texts{"", "最大遗漏", "", "9999", "1", "2", "0", "1", "1", "9999", "3", "3", "9999"}));
    EXPECT_EQ(row_texts(grid, 8),
              (texts{"", "平均遗漏", "", "9999", "0", "2", "0", "1", "0", "9999", "3", "3", "9999"}));
    EXPECT_EQ(row_texts(grid, 9),
              (texts{"", "上次遗漏", "", "9999", "1", "2", "0", "1", "0", "9999", "3", "3", "9999"}));
    EXPECT_EQ(row_texts(grid, 10),
              (texts{"", "本次遗漏", "", "4", "1", "1", "2", "2", "1", "4", "0", "0", "3"}));
    EXPECT_EQ(grid.cursor_row, 10);
    EXPECT_EQ(grid.cursor_column, 3);
    EXPECT_EQ(grid.fixed_columns, 3);
}

TEST(DigitMap, AverageGapsRoundHalvesToEven) {
    // Digit 1 on rows 1, 3 and 6: gaps 1 and 2 over three hits, 1. Digit 2 on rows 2 and 5: gaps 1
    // and 2 over two hits, 1.5 to 2. Digit 4 on rows 2, 4 and 5: gaps 1, 1 and 0, 2/3 to 1.
    table_fixture f({100, 240, 100, 400, 240, 100});
    const auto s = digit_map_statistics(f.draws(), all_rows(f));
    EXPECT_EQ(s[1].hits, 3);
    EXPECT_EQ(s[1].max_gap, 2);
    EXPECT_EQ(s[1].avg_gap, 1);
    EXPECT_EQ(s[2].avg_gap, 2);
    EXPECT_EQ(s[4].avg_gap, 1);
    EXPECT_EQ(s[4].last_gap, 0);
    EXPECT_EQ(s[0].current_omission, 0);
    EXPECT_EQ(s[2].current_omission, 1);
    // Digit 7 on rows 1 and 7: one gap of 5 over two hits, 2.5 to 2.
    table_fixture g({700, 111, 111, 111, 111, 111, 700});
    const auto t = digit_map_statistics(g.draws(), all_rows(g));
    EXPECT_EQ(t[7].max_gap, 5);
    EXPECT_EQ(t[7].avg_gap, 2);
}

TEST(DigitMap, Colours) {
    table_fixture f({112, 555, 139});
    const list_grid grid = digit_map(f.draws(), all_rows(f));
    EXPECT_EQ(grid.cell(0, 5).fill, list_colours::header);
    EXPECT_EQ(grid.cell(4, 0).fill, list_colours::header);
    // Statistics rows alternate by row number: rows 5 (odd) green, 6 (even) pink.
    EXPECT_EQ(grid.cell(5, 1).fill, list_colours::summary_odd);
    EXPECT_EQ(grid.cell(6, 1).fill, list_colours::summary_even);
    // 112: two equal digits, a green row; the 1 drawn twice on a purple circle, the 2 on dark red.
    EXPECT_EQ(grid.cell(1, 0).fill, list_colours::pair_number);
    EXPECT_EQ(grid.cell(1, 0).ink, list_colours::draw_number);
    EXPECT_EQ(grid.cell(1, 1).ink, list_colours::drawn_number);
    EXPECT_EQ(grid.cell(1, 2).ink, list_colours::value_column);
    EXPECT_EQ(grid.cell(1, 3 + 1).circle, list_colours::repeated_digit);
    EXPECT_EQ(grid.cell(1, 3 + 2).circle, list_colours::single_digit);
    EXPECT_EQ(grid.cell(1, 3 + 2).ink, list_colours::circled_text);
    EXPECT_FALSE(grid.cell(1, 3 + 7).circle);
    EXPECT_EQ(grid.cell(1, 3 + 7).ink, list_colours::omission_text);
    EXPECT_EQ(grid.cell(2, 0).fill, list_colours::triple_number);
    EXPECT_EQ(grid.cell(3, 0).fill, colours::white);
}

TEST(TypeLists, TheNumber112) {
    table_fixture f({112});
    const list_grid grid = type_list_one(f.draws(), all_rows(f));
    ASSERT_EQ(grid.column_count(), 12);
    EXPECT_EQ(row_texts(grid, 0),
              (texts{"期号", "开奖号", "大小类型", "大小比", "大中小类型", "大中小比", "奇偶类型", "奇偶比",
                     "质合类型", "质合比", "012路类型", "012路比"}));
    EXPECT_EQ(row_texts(grid, 1), (texts{"2020001", "112", "小小小", "0:3", "小小小", "0:0:3", "奇奇偶",
                                         "2:1", "质质质", "3:0", "壹壹贰", "0:2:1"}));
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(grid.cell(1, c).fill, list_colours::pair_number) << c;
}

TEST(TypeLists, TypeCharactersTakeTheirColours) {
    const struct {
        const char* character;
        colour expected;
    } cases[] = {
        {"邻", colours::green}, {"复", colours::green}, {"冷", colours::green}, {"零", colours::green},
        {"小", colours::green}, {"奇", colours::green}, {"合", colours::green}, {"孤", colours::blue},
        {"中", colours::blue},  {"温", colours::blue},  {"壹", colours::blue},  {"偶", colours::blue},
        {"传", colours::red},   {"隔", colours::red},   {"热", colours::red},   {"贰", colours::red},
        {"大", colours::red},   {"质", colours::red},   {":", colours::black},
    };
    for (const auto& c : cases)
        EXPECT_EQ(type_character_colour(c.character), c.expected) << c.character;
    const list_cell cell = type_cell("传邻孤", colours::white);
    EXPECT_EQ(cell.character_inks, (std::vector<colour>{colours::red, colours::green, colours::blue}));
}

TEST(TypeLists, NextDrawDigits) {
    table_fixture f({555, 123, 456, 90});
    // After 123: 传 123, 邻 04, 孤 56789.
    EXPECT_EQ(next_draw_lgc_digits(f.draws(), 1), (std::array<std::string, 3>{"04", "56789", "123"}));
    // After 090 (previous 456): 传 09, 邻 18; 复 09, 隔 456.
    EXPECT_EQ(next_draw_lgc_digits(f.draws(), 3), (std::array<std::string, 3>{"18", "234567", "09"}));
    EXPECT_EQ(next_draw_fgz_digits(f.draws(), 3), (std::array<std::string, 3>{"09", "456", "12378"}));
    // Nothing on the table's first row.
    EXPECT_EQ(next_draw_lgc_digits(f.draws(), 0), (std::array<std::string, 3>{}));
    EXPECT_EQ(next_draw_fgz_digits(f.draws(), 0), (std::array<std::string, 3>{}));
}

TEST(TypeLists, NextDrawColdWarmHot) {
    // W = 3, C = 0, H = 2: over the last three draws 5 is in two (hot), 1, 2, 3, 4, 6 in one (warm).
    table_fixture f({999, 555, 123, 456}, {3, 0, 2});
    EXPECT_EQ(next_draw_lwr_digits(f.draws(), 3, {3, 0, 2}),
              (std::array<std::string, 3>{"0789", "12346", "5"}));
    // At the table's start fewer draws are counted: after the first draw only 9 was seen.
    EXPECT_EQ(next_draw_lwr_digits(f.draws(), 0, {3, 0, 2}),
              (std::array<std::string, 3>{"012345678", "9", ""}));
}

TEST(TypeLists, ListTwoRows) {
    table_fixture f({555, 123, 456, 90});
    const list_grid grid = type_list_two(f.draws(), all_rows(f), {});
    ASSERT_EQ(grid.column_count(), 17);
    EXPECT_EQ(grid.cell(0, 4).text, "下期邻号");
    EXPECT_EQ(grid.cell(0, 16).text, "下期热号");
    // The first row of the table: every position 传 and 复, no next-draw digits of those families.
    EXPECT_EQ(grid.cell(1, 2).text, "传传传");
    EXPECT_EQ(grid.cell(1, 3).text, "0:0:3");
    EXPECT_EQ(grid.cell(1, 4).text, "");
    EXPECT_EQ(grid.cell(1, 7).text, "复复复");
    EXPECT_EQ(grid.cell(1, 9).text, "");
    // 090 after 456: 0 and 9 are 孤, by neighbours 9-0 nothing else; 090 is 中中中 (neither 456 nor 123).
    EXPECT_EQ(grid.cell(4, 1).text, "090");
    EXPECT_EQ(grid.cell(4, 2).text, "孤孤孤");
    EXPECT_EQ(grid.cell(4, 3).text, "0:3:0");
    EXPECT_EQ(grid.cell(4, 4).text, "18");
    EXPECT_EQ(grid.cell(4, 6).text, "09");
    EXPECT_EQ(grid.cell(4, 7).text, "中中中");
    EXPECT_EQ(grid.cell(4, 10).text, "456");
    EXPECT_EQ(grid.cell(4, 2).character_inks, (std::vector<colour>(3, colours::blue)));
    EXPECT_TRUE(grid.cell(4, 3).character_inks.empty());
}

TEST(ComprehensiveList, RangesRunForwardToTheEndDraw) {
    table_fixture f({123, 456, 789, 111, 905});
    const auto rows = [&](std::int32_t from, std::int32_t to) { return rows_between(f.draws(), from, to); };
    ASSERT_TRUE(rows(2020002, 2020004));
    EXPECT_EQ(rows(2020002, 2020004)->first, 1u);
    EXPECT_EQ(rows(2020002, 2020004)->last, 3u);
    // An end before the start runs to the end of the table.
    EXPECT_EQ(rows(2020004, 2020002)->last, 4u);
    EXPECT_FALSE(rows(2019001, 2020002));
    EXPECT_EQ(fill_list(f.draws(), list_table::types_one, 2020002, 2020003, {}).row_count(), 3);
    EXPECT_EQ(fill_list(f.draws(), list_table::digit_map, 2019001, 2020003, {}).row_count(), 0);
}

TEST(ComprehensiveList, TabSeparatedAndCsvTexts) {
    const auto row = [](std::initializer_list<const char*> cells) {
        std::vector<list_cell> r;
        for (const char* text : cells)
            r.push_back(list_cell{text, colours::white, colours::black, std::nullopt, {}});
        return r;
    };
    list_grid grid;
    grid.rows = {row({"期号", "a,b", ""}), row({"2020001", "say \"hi\"", "x"})};
    EXPECT_EQ(tab_separated_text(grid), "期号\ta,b\t\n2020001\tsay \"hi\"\tx\n");
    EXPECT_EQ(csv_text(grid), "\xEF\xBB\xBF期号,\"a,b\",\r\n2020001,\"say \"\"hi\"\"\",x\r\n");
}
