/*
 * Tests the kill backtest, which evaluates kill formulas at each draw from a start period to the
 * newest and lays the results out in a kill_grid of text cells. run_on builds a table from draw
 * numbers and starts at the period qs_at(start). The grid holds a header row, one row per draw, a
 * forecast row for the next draw, a repeated header and an accuracy row. Formula cells show the
 * kill value, marked when the kill is right, followed by a kill list and a verdict column. The
 * tests also cover pattern kinds, failure messages, colours and row lists, and check that the
 * table is left as it was.
 */
#include "kill/backtest.h"

#include "core/error.h"
#include "core/indicators.h"
#include "core/number_functions.h"
#include "kill_fixture.h"

#include <gtest/gtest.h>

using namespace ternivo;
using namespace ternivo::testing;

namespace {

kill_grid run_on(const std::vector<int>& draws, kill_kind kind, const std::vector<std::string>& formulas,
                 std::size_t start) {
    table_fixture f(draws);
    return run_backtest(f.draws(), kind, formulas, qs_at(start));
}

} // namespace

TEST(Backtest, HundredsKindGridRowByRow) {
    // Row 1: [-1]bai clamps to the first draw, so it kills 1, which is the hundreds digit of 123
    // and is therefore unmarked. 12 and 60 are outside 0..9 and never match, so they are always
    // right. Only row 2 has all three right, which gives formula 1 an accuracy of 1/3, shown as
    // 33.3.
    const kill_grid grid = run_on({123, 456, 478}, kill_kind::bwsh, {"[-1]bai", "12", "60"}, 0);
    const std::vector<std::string> expected = {
        "序号\t期号\t百位值\t公式1\t公式2\t公式3\t杀号列表\t是否全对",
        "1\t2020001\t1\t1\t12    正确\t60    正确\t 1 12\t否",
        "2\t2020002\t4\t1    正确\t12    正确\t60    正确\t 1 12\t是",
        "3\t2020003\t4\t4\t12    正确\t60    正确\t 4 12\t否",
        "\t预测期\t\t4\t12\t60\t 4 12\t",
        "序号\t期号\t百位值\t公式1\t公式2\t公式3\t杀号列表\t是否全对",
        "\t正确率\t\t33.3\t100\t100\t\t",
    };
    // grid_rows gives each row of the grid as its cells joined by tabs.
    EXPECT_EQ(grid_rows(grid), expected);
    EXPECT_EQ(grid.draws(), 3);
    EXPECT_TRUE(grid.failure().empty());
    EXPECT_EQ(grid.widths()[3].text, "0000正确");
    EXPECT_EQ(grid.widths()[6].text, "000");
    EXPECT_EQ(grid.widths()[6].repeat, 3);
}

TEST(Backtest, OneCellPerKindAtTheNewestDraw) {
    // The start draw is the newest: N = 1, row 1 is that draw.
    struct {
        kill_kind kind;
        std::vector<int> draws;
        const char* formula;
        const char* cell;
        const char* verdict;
        const char* kill_list;
    } cases[] = {
        {kill_kind::bwsh, {111, 578}, "12", "12    正确", "是", " 12"},
        {kill_kind::bwsh, {578}, "60", "60    正确", "是", ""},
        {kill_kind::bwsh, {578}, "5", "5", "否", " 5"},
        {kill_kind::bwsh, {578}, "0-1", "-1    正确", "是", ""},
        {kill_kind::swsh, {578}, "7", "7", "否", " 7"},
        {kill_kind::gwsh, {578}, "7", "7    正确", "是", " 7"},
        {kill_kind::hwsh, {578}, "0", "0", "否", " 0"}, // 5+7+8 = 20: 合值 0
        {kill_kind::kdsh, {578}, "3", "3", "否", " 3"}, // span 8-5
        {kill_kind::kdsh, {578}, "[-1]kd", "3", "否", " 3"},
        {kill_kind::bdwsh, {305}, "0", "0", "否", " 0"},
        {kill_kind::bdwsh, {5}, "0", "0", "否", " 0"}, // 005
        {kill_kind::bdwsh, {305}, "4", "4    正确", "是", " 4"},
        {kill_kind::bdwsh, {305}, "30", "30    正确", "是", " 30"}, // no digit: never matches
        {kill_kind::zxem, {335}, "33", "33", "否", " 33"},
        {kill_kind::zxem, {345}, "33", "33    正确", "是", " 33"},
        {kill_kind::zxem, {345}, "7", "07    正确", "是", " 07"},
        {kill_kind::zxem, {345}, "54", "54", "否", " 54"},
        {kill_kind::zxem, {345}, "133", "133    正确", "是", ""}, // outside 0..99: never matches
        {kill_kind::l012, {147}, "258", "222    正确", "是", " 222"},
        {kill_kind::l012, {147}, "47", "011    正确", "是", " 011"},
        {kill_kind::l012, {147}, "714", "111", "否", " 111"},
        {kill_kind::l012, {147}, "1000", "1000    正确", "是", ""},
        {kill_kind::dzx, {509}, "509", "中小大", "否", " 中小大"},
        {kill_kind::dzx, {509}, "999", "大大大    正确", "是", " 大大大"},
        {kill_kind::dzx, {509}, "0-1", "    正确", "是", ""},
        {kill_kind::fgz, {123, 456, 789}, "27", "中中中", "错1个", " 中中中"},
        {kill_kind::fgz, {123, 456, 789}, "6", "复隔中    正确", "全对", " 复隔中"},
        {kill_kind::fgz, {123, 456, 789}, "28", "    正确", "全对", ""},
        {kill_kind::lgc, {123, 456, 789}, "5", "邻孤孤", "错1个", " 邻孤孤"},
        {kill_kind::lgc, {123, 456, 789}, "1", "邻邻邻    正确", "全对", " 邻邻邻"},
    };
    for (const auto& c : cases) {
        // Starting at the newest draw gives five rows: header, that draw, forecast, header again
        // and accuracy.
        const kill_grid grid = run_on(c.draws, c.kind, {c.formula}, c.draws.size() - 1);
        const int first = grid.first_formula_column();
        const std::string context = std::string(info(c.kind).key) + " " + c.formula;
        ASSERT_EQ(grid.row_count(), 5) << context;
        EXPECT_EQ(grid.cell(1, first), c.cell) << context;
        // The last column is the verdict and the one before it the kill list.
        EXPECT_EQ(grid.cell(1, grid.column_count() - 1), c.verdict) << context;
        EXPECT_EQ(grid.cell(1, grid.column_count() - 2), c.kill_list) << context;
        // Row 4 is the accuracy row: 100 when the one kill was right, 0 otherwise.
        EXPECT_EQ(grid.cell(4, first), std::string(c.cell).find("正确") == std::string::npos ? "0" : "100")
            << context;
    }
}

TEST(Backtest, PatternKindsShowTheDrawsPatternInTheExtraColumn) {
    table_fixture f({123, 456, 789}, lwr_settings{3, 1, 2});
    // Pattern kinds add a column 3 holding the draw's pattern, after the draw number in column 2.
    const kill_grid fgz = run_backtest(f.draws(), kill_kind::fgz, std::vector<std::string>{"1"}, qs_at(2));
    EXPECT_EQ(fgz.cell(0, 3), "开奖覆隔中");
    EXPECT_EQ(fgz.cell(1, 2), "789");
    EXPECT_EQ(fgz.cell(1, 3), "中中中");
    // The forecast row has no draw, so its pattern cell is empty.
    EXPECT_EQ(fgz.cell(2, 3), ""); // the forecast row
    const kill_grid lgc = run_backtest(f.draws(), kill_kind::lgc, std::vector<std::string>{"1"}, qs_at(2));
    EXPECT_EQ(lgc.cell(0, 3), "开奖邻孤传");
    EXPECT_EQ(lgc.cell(1, 3), "邻孤孤");
    const kill_grid lwr = run_backtest(f.draws(), kill_kind::lwr, std::vector<std::string>{"1"}, qs_at(2));
    EXPECT_EQ(lwr.cell(0, 3), "开奖冷温热");
    f.at(2);
    std::string expected;
    // The expected text joins the class name of each of the three positions; position_class is
    // 1-based and class_names is indexed from 0.
    for (int p = 1; p <= 3; ++p)
        expected += std::string(info(class_family::lwr)
                                    .class_names[static_cast<std::size_t>(
                                        position_class(f.draws(), f.here(), class_family::lwr, p) - 1)]);
    EXPECT_EQ(lwr.cell(1, 3), expected);
}

// A pattern kill is judged by its entry of the pattern table: the entry reads as the pattern shown.
TEST(Backtest, PatternCodesNameTheTableEntryThePatternShows) {
    const auto& table = pattern_table(class_family::dzx);
    for (int n = 0; n < 1000; ++n)
        ASSERT_EQ(table[static_cast<std::size_t>(dzx_pattern_code(n))], dzx_pattern_text(n)) << n;

    // A fgz kill is right exactly when its entry is not the draw's pattern.
    table_fixture f({123, 456, 789}, lwr_settings{3, 1, 2});
    const auto& fgz = pattern_table(class_family::fgz);
    for (int v = 1; v <= 27; ++v) {
        const kill_grid grid =
            run_backtest(f.draws(), kill_kind::fgz, std::vector<std::string>{std::to_string(v)}, qs_at(2));
        // Each fgz code v from 1 to 27 kills entry v-1, with a true flag. The kill is right
        // exactly when that entry differs from the draw's pattern in column 3.
        EXPECT_EQ(grid.right(1, 0), fgz[static_cast<std::size_t>(v - 1)] != grid.cell(1, 3)) << v;
        EXPECT_EQ(grid.kill(1, 0), (kill_value{v, true}));
        EXPECT_EQ(grid.kill_text(1, 0), fgz[static_cast<std::size_t>(v - 1)]);
    }
}

TEST(Backtest, VerdictCountsTheWrongKills) {
    const kill_grid grid = run_on({123, 456, 789}, kill_kind::fgz, {"27", "27", "6"}, 2);
    // Two identical wrong kills count twice in the verdict, while the kill list shows each entry
    // once, in table order.
    EXPECT_EQ(grid.cell(1, 8), "错2个");
    EXPECT_EQ(grid.cell(1, 7), " 复隔中 中中中"); // table order, each entry once
}

TEST(Backtest, AccuracyIsRoundedToThreePlacesThenShownInPercent) {
    // "5" kills the hundreds digit 5: wrong once in three draws, twice in seven.
    EXPECT_EQ(run_on({123, 456, 578}, kill_kind::bwsh, {"5"}, 0).cell(6, 3), "66.7");
    const kill_grid seven = run_on({578, 123, 456, 578, 123, 456, 789}, kill_kind::bwsh, {"5"}, 0);
    EXPECT_EQ(seven.cell(10, 3), "71.4"); // 5/7 = 0.714285...
    const kill_grid eight = run_on({5, 578, 1, 2, 3, 4, 6, 7}, kill_kind::bwsh, {"5"}, 0);
    EXPECT_EQ(eight.cell(11, 3), "87.5"); // 7/8
}

TEST(Backtest, TheLastFailedFormulaIsReported) {
    const kill_grid grid = run_on({123, 456}, kill_kind::bwsh, {"hz + 1", "bai", "(hz"}, 0);
    // Only the last failing formula is reported, though the first one fails too.
    EXPECT_EQ(grid.failure(), "第3条公式有误：\"(\"与\")\"不匹配");
    // A formula that fails gives -1, and its cell is marked right.
    EXPECT_EQ(grid.cell(1, 3), "-1    正确");
    EXPECT_EQ(run_on({123, 456}, kill_kind::bwsh, {"hz+", "bai"}, 0).failure(),
              "第1条公式有误：运算符号后只能接指标或数据或括号");
    // A division by zero fails where it happens: here on the draw 023 and the forecast row.
    const kill_grid zero = run_on({123, 23}, kill_kind::bwsh, {"1", "9/bai"}, 0);
    // On the draw 123, 9/bai is 9 and correct; on 023 and the forecast row, bai is 0.
    EXPECT_EQ(zero.cell(1, 4), "9    正确");
    EXPECT_EQ(zero.cell(2, 4), "-1    正确");
    EXPECT_EQ(zero.failure(), "第2条公式有误：除数不能为零");
}

TEST(Backtest, TheTableIsAsBeforeOnEveryPath) {
    table_fixture f({123, 456, 789, 12});
    f.at(1);
    const table_snapshot before(f.table);
    run_backtest(f.draws(), kill_kind::bwsh, std::vector<std::string>{"[-1]bai", "hz+"}, qs_at(0));
    // A run leaves a snapshot of the table equal to the one taken before, cursor included.
    EXPECT_EQ(table_snapshot(f.table), before);
    // A start period before the first draw, a text that is not a number, and a period beyond the
    // newest all throw an error, and the table stays as it was.
    EXPECT_THROW(run_backtest(f.draws(), kill_kind::bwsh, std::vector<std::string>{"1"}, "2019999"), error);
    EXPECT_THROW(run_backtest(f.draws(), kill_kind::bwsh, std::vector<std::string>{"1"}, "abc"), error);
    EXPECT_THROW(run_backtest(f.draws(), kill_kind::bwsh, std::vector<std::string>{"1"}, "9999999"), error);
    EXPECT_EQ(table_snapshot(f.table), before);

    // A prediction row the filter stored is put back, and the run does not see it.
    f.table.append();
    f.table.write(field::qs, prediction_qs);
    f.table.write(field::hm, 555);
    f.table.write(field::bai, 5);
    f.table.post();
    f.at(2);
    const table_snapshot with_prediction(f.table);
    const kill_grid grid =
        run_backtest(f.draws(), kill_kind::bwsh, std::vector<std::string>{"bai"}, qs_at(3));
    // Five rows mean the run ends at the newest real draw; the stored prediction row is not taken
    // as a draw.
    EXPECT_EQ(grid.row_count(), 5);
    EXPECT_EQ(grid.cell(2, 3), "0"); // the forecast row is empty: bai 0
    // The prediction row is back in the table after the run, with its stored values.
    EXPECT_EQ(table_snapshot(f.table), with_prediction);
}

TEST(Backtest, StartDraws) {
    table_fixture f({1, 2, 3});
    f.table.append();
    f.table.write(field::qs, prediction_qs);
    f.table.post();
    // start_draws lists only real periods, leaving out the prediction row.
    EXPECT_EQ(start_draws(f.draws()), (std::vector<std::int32_t>{2020001, 2020002, 2020003}));
    EXPECT_EQ(default_start_position(3), 0u);
    EXPECT_EQ(default_start_position(50), 0u);
    // 120 draws give position 70, which leaves the last 50; 50 draws or fewer give 0.
    EXPECT_EQ(default_start_position(120), 70u);
    // The period text is trimmed; from 2020002 the range starts at index 1 and runs over two draws
    // to the newest.
    const draw_range range = backtest_range(f.draws(), " 2020002 ");
    EXPECT_EQ(range.first, 1u);
    EXPECT_EQ(range.count(), 2);
}

TEST(Backtest, RowListsOfEachKind) {
    struct {
        kill_kind kind;
        std::vector<int> draws;
        std::vector<std::string> formulas;
        int row;
        const char* line;
    } cases[] = {
        {kill_kind::bwsh, {123, 456}, {"7", "1", "7", "12", "60"}, 2, "1  7  12  60  "},
        {kill_kind::zxem, {123, 456}, {"15", "7", "15", "3", "3"}, 1, "03  07  15  "},
        {kill_kind::l012, {123, 456}, {"258", "0", "12", "12", "1"}, 3, "000  001  012  222  "},
        {kill_kind::dzx, {123, 456}, {"999", "0", "999", "1", "1"}, 1, "大大大  小小小  "},
        {kill_kind::fgz, {123, 456}, {"28", "1", "27", "1", "1"}, 2, "复复复  中中中  "},
        {kill_kind::bwsh, {123, 456}, {"7", "1", "7", "12", "60"}, 0, ""}, // outside 1..N+1
        {kill_kind::bwsh, {123, 456}, {"7", "1", "7", "12", "60"}, 4, ""},
    };
    for (const auto& c : cases) {
        const kill_grid grid = run_on(c.draws, c.kind, c.formulas, 0);
        // A row list gives the row's kill values, ascending, each once and each followed by two
        // spaces. zxem values are padded to two digits, and rows outside 1..N+1 give an empty
        // string.
        const auto line = show_row_list(grid, c.kind, c.row);
        ASSERT_TRUE(line.has_value()) << info(c.kind).key;
        EXPECT_EQ(*line, c.line) << info(c.kind).key << " row " << c.row;
    }
    // Column 4 empty: nothing happens.
    const kill_grid one = run_on({123, 456}, kill_kind::dzx, {"0-1", "0-1", "0-1"}, 0);
    EXPECT_EQ(show_row_list(one, kill_kind::dzx, 3), std::nullopt); // forecast row: no pattern, no mark
    // A default-constructed grid gives no list for any row.
    EXPECT_EQ(show_row_list(kill_grid(), kill_kind::bwsh, 1), std::nullopt);
}

TEST(Backtest, Colours) {
    const kill_grid grid = run_on({123, 456, 478}, kill_kind::bwsh, {"[-1]bai", "12"}, 0);
    // Colours are compared as RGB triples of background and text. Rows 0 and 5 are headers, and
    // row 6 is the pink accuracy row.
    const colour header{251, 183, 166}, green{139, 248, 145}, white{255, 255, 255}, pink{255, 162, 255};
    EXPECT_EQ(grid.colours(0, 3), (cell_colours{header, {0, 0, 0}}));
    EXPECT_EQ(grid.colours(5, 0), (cell_colours{header, {0, 0, 0}}));
    EXPECT_EQ(grid.colours(6, 3), (cell_colours{pink, {0, 0, 0}}));
    EXPECT_EQ(grid.colours(2, 0), (cell_colours{green, {0, 0, 255}})); // "是"
    EXPECT_EQ(grid.colours(1, 1), (cell_colours{white, {204, 102, 219}}));
    EXPECT_EQ(grid.colours(1, 2), (cell_colours{white, {255, 0, 0}}));
    EXPECT_EQ(grid.colours(1, 3), (cell_colours{white, {194, 75, 24}}));  // "1": wrong
    EXPECT_EQ(grid.colours(1, 4), (cell_colours{white, {13, 4, 172}}));   // "12    正确"
    EXPECT_EQ(grid.colours(1, 5), (cell_colours{white, {248, 33, 242}})); // kill list
}

TEST(Backtest, CustomKillOfTheSum) {
    table_fixture f({123, 321, 456, 555, 69});
    const custom_indicator hz{"hz", 0, 27};
    const kill_grid grid =
        run_custom_backtest(f.draws(), hz, std::vector<std::string>{"[-1]hz", "30", "hz+"}, qs_at(1));
    EXPECT_EQ(grid.row_text(0), "序号\t期号\t开奖号\t指标hz\t公式1\t公式2\t公式3\t杀hz列表\t是否全对");
    // 321 repeats the sum 6; 456 (15) changes it; 555 repeats 15; 069 repeats 15.
    EXPECT_EQ(grid.row_text(1), "1\t2020002\t321\t6\t6\t30    正确\t    正确\t 6\t错1个");
    EXPECT_EQ(grid.row_text(2), "2\t2020003\t456\t15\t6    正确\t30    正确\t    正确\t 6\t全对");
    EXPECT_EQ(grid.row_text(3), "3\t2020004\t555\t15\t15\t30    正确\t    正确\t 15\t错1个");
    // On the forecast row, [-1]hz reads the newest draw 069, whose sum is 15.
    EXPECT_EQ(grid.row_text(5), "\t预测期\t\t\t15\t30\t\t 15\t");
    EXPECT_EQ(grid.failure(), "第3条公式有误：运算符号后只能接指标或数据或括号");
    EXPECT_EQ(grid.widths()[4].text, "00000000正确");
    EXPECT_EQ(grid.widths()[7].text, "0000");
    // Row 5 is the forecast row; its list holds 15 and 30, each followed by two spaces.
    EXPECT_EQ(*show_row_list(grid, kill_kind::selfsh, 5), "15  30  ");

    // An indicator that cannot be evaluated: an empty column 3 and no kill is correct.
    const kill_grid bad =
        run_custom_backtest(f.draws(), {"hz+", 0, 27}, std::vector<std::string>{"[-1]hz"}, qs_at(3));
    // When the indicator itself fails, column 3 is empty and no kill of the formulas is marked
    // right, so the accuracy cell at row 5 is 0.
    EXPECT_EQ(bad.row_text(1), "1\t2020004\t555\t\t15\t 15\t错1个");
    EXPECT_EQ(bad.cell(5, 4), "0");
}
