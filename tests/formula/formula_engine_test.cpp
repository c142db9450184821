/*
 * Tests the formula evaluator on small draw tables built by table_fixture. The tests cover
 * rejection messages and their positions, computed values, history references and the table
 * cursor. run evaluates a formula at the row under the fixture's cursor.
 * formula_evaluator::prepare checks a text once, and evaluate_at then gives its result at any row
 * index without moving the cursor. The tests compare that prepared path with run at every row,
 * check that only a division by zero makes a result depend on the row, and cover the 64 KiB length
 * limit and names that are no key.
 */
#include "core/history_series.h"
#include "core/indicators.h"
#include "formula/formula_engine.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace ternivo;
using ternivo::testing::table_fixture;

namespace {

/// The formula at the row under the fixture's cursor.
formula_result run(const table_fixture& f, const std::string& formula) {
    // A new evaluator is built on each call over the fixture's draws; f.here() is the index of the
    // row under the cursor.
    formula_evaluator engine(f.draws());
    return engine.evaluate_at(formula_evaluator::prepare(formula), f.here());
}

} // namespace

TEST(Formula, RejectedFormulasGiveTheMessageOfTheFirstFailingCheck) {
    // Two draws with the cursor on the second, so history references have a row behind them.
    table_fixture f({785, 486});
    f.table.last();
    struct {
        const char* formula;
        const char* message;
    } cases[] = {
        {"", "你还未输入公式"},
        {"hz + 1", "不能有空格"},
        {" hz", "不能有空格"},
        {"(hz", "\"(\"与\")\"不匹配"},
        {"[-1hz", "\"[\"与\"]\"不匹配"},
        {"3a", "数值型数据不能是字符，或者指标名开头不能是数字"},
        // "3(" holds an unmatched "(", which the whole-text checks report before the pass starts.
        {"3(", "\"(\"与\")\"不匹配"},
        {"3((1))", "数值型数据不能是字符，或者指标名开头不能是数字"},
        {"012ltz", "数值型数据不能是字符，或者指标名开头不能是数字"},
        {"hz+", "运算符号后只能接指标或数据或括号"},
        {"hz+-1", "运算符号后只能接指标或数据或括号"},
        {"()", "\"(\"后应接数据或指标"},
        {"(+1)", "\"(\"后应接数据或指标"},
        {"hz)+(1", "括号不匹配或位置不当"},
        {"[-1x]hz", "＂[＂没有＂]＂匹配"},
        {"foo(1)", "foo函数不存在"},
        {"max(1,2)3", "函数体后只能接运算符或括号"},
        {"max(1,(2))", "括号不匹配或位置不当"},
        {"max(1,2", "\"(\"与\")\"不匹配"},
        {"hz+max(1,2", "\"(\"与\")\"不匹配"},
        // two faults: the one nearer the start is reported
        {"3a+hz+", "数值型数据不能是字符，或者指标名开头不能是数字"},
        // our own messages where the checks above say nothing
        {"-5", "公式只能以数字、字母、\"(\"或\"[\"开头"},
        {"+hz", "公式只能以数字、字母、\"(\"或\"[\"开头"},
        {"(1)2", "括号后只能接运算符或括号"},
        {"(1)hz", "括号后只能接运算符或括号"},
        {"[]hz", "历史引用\"[\"与\"]\"之间应为整数期数，例如[-1]"},
        {"[1-2]hz", "历史引用\"[\"与\"]\"之间应为整数期数，例如[-1]"},
        {"[--1]hz", "历史引用\"[\"与\"]\"之间应为整数期数，例如[-1]"},
        {"hz+[-1]", "历史引用\"]\"后应接指标名或函数"},
        {"[-1]5", "历史引用\"]\"后应接指标名或函数"},
        {"7/0", "除数不能为零"},
        {"7%(hz-18)", "除数不能为零"},
        {"max(1,7/0)", "除数不能为零"},
        {"2147483648", "数值超出范围"},
        {"[99999999999]hz", "数值超出范围"},
    };
    // Each case expects the message of the check that fails first; where two faults exist, the one
    // nearer the start of the text wins.
    for (const auto& c : cases) {
        const formula_result o = run(f, c.formula);
        EXPECT_FALSE(o.ok) << c.formula;
        EXPECT_EQ(o.message, c.message) << c.formula;
        // Neither a failed check nor a failed computation may leave the cursor moved, even after a
        // history reference.
        EXPECT_EQ(f.table.cursor(), 1u) << c.formula;
    }
}

TEST(Formula, Values) {
    // 486 after 785: hz 18 (20 before), kd 4, ac 2, bai 4, shi 8, ge 6.
    table_fixture f({785, 486});
    // The cursor is on 486, so [-1] reaches 785, whose sum is 20.
    f.table.last();
    struct {
        const char* formula;
        std::int32_t value;
    } cases[] = {
        {"hzz", 18},
        {"hz", 18},
        {"2+3*4", 20},
        {"2+(3*4)", 14},
        {"10-(2-3)", 11},
        {"7/2", 3},
        {"7%3", 1},
        {"(0-7)/2", -3},
        {"(0-7)%3", -1},
        {"max(0-5,0-3)", -1},
        {"min(1000000)", 999999},
        {"max(4)", 4},
        {"mid(1,2,9)", 2},
        {"mid(2,5)", 2},
        {"mid(4,1,7)", 4},
        {"mid(6)", 6},
        {"abs(3,0-4)", 4},
        {"(((((1)))))", 1},
        {"((((((((2+1))))))))*2", 6},
        {"hz%3", 0},
        {"100/bai", 25},
        {"2*ge+1", 13},
        {"(bai+ge)%10", 0},
        {"max(bai,shi,ge)-min(bai,shi,ge)", 4},
        {"[-1]hz+[-2]hz", 20 + 20}, // on the second row, two back stops at the first
        {"[-1]hz", 20},
        {"[+0]hz", 18},
        {"[5]hz", 18},
        {"kd*(ac+1)", 12},
        {"mid(hz,kd,ac)", 4},
        {"2147483647+1", -2147483647 - 1},
        {"max(1,)", 1},
        {"max(0-5,2a)", 0}, // a failed argument counts as 0 and does not fail the call
        {"getzf(hz)", 2},
        {"getylz(kd)", 1},
    };
    // Arithmetic is on 32-bit integers: / and % truncate toward zero ((0-7)/2 is -3, (0-7)%3 is
    // -1), and 2147483647+1 wraps to the minimum. History shifts clamp at the table ends ([5]hz
    // stays at this row's 18), and the unknown key hzz reads as the sum hz.
    for (const auto& c : cases) {
        const formula_result o = run(f, c.formula);
        EXPECT_TRUE(o.ok) << c.formula << ": " << o.message;
        EXPECT_EQ(o.value, c.value) << c.formula;
        // The cursor ends on the anchor row whatever history references the formula made.
        EXPECT_EQ(f.table.cursor(), 1u) << c.formula;
    }
}

TEST(Formula, MidTakesMoreThanThirtyArguments) {
    table_fixture f({486});
    f.table.first();
    // Builds mid(1,2,...,41); the middle of 1..41 is 21.
    std::string formula = "mid(";
    for (int i = 1; i <= 41; ++i)
        formula += std::to_string(i) + (i < 41 ? "," : ")");
    EXPECT_EQ(run(f, formula).value, 21);
}

TEST(Formula, HistoryReferencesAtTheEndsOfTheTable) {
    table_fixture f({100, 200, 300});
    f.table.first();
    // At the first row, [-1]hz clamps to that row itself: 100 has sum 1.
    EXPECT_EQ(run(f, "[-1]hz").value, 1);
    EXPECT_EQ(f.table.cursor(), 0u);
    f.table.last();
    // At the last row, [1]hz clamps to 300, sum 3.
    EXPECT_EQ(run(f, "[1]hz").value, 3);
    // Strictly left to right: ((1*100)+2)*10+3.
    EXPECT_EQ(run(f, "[-2]hz*100+[-1]hz*10+hz").value, 1023);
    // The cursor returns to the last row after two backward references.
    EXPECT_EQ(f.table.cursor(), 2u);
}

TEST(Formula, CursorReturnsToTheAnchorAfterHistoryFunctionsAndFailures) {
    table_fixture f({123, 456, 123, 789, 456});
    // The anchor is row 3, the draw 789.
    f.at(3);
    const formula_result o = run(f, "[-1]getylz(hz)+hz");
    ASSERT_TRUE(o.ok) << o.message;
    // At row 2 (123, sum 6) the sum was last seen at row 0: one draw between; plus this row's 24.
    EXPECT_EQ(o.value, 1 + 24);
    EXPECT_EQ(f.table.cursor(), 3u);
    // Each bad formula fails after a history reference moved the reading elsewhere, and the cursor
    // must still be back at row 3.
    for (const char* bad : {"[-2]hz+", "[-1]hz/0", "[-2]foo(1)", "[-1]max(1,2)x"}) {
        EXPECT_FALSE(run(f, bad).ok) << bad;
        EXPECT_EQ(f.table.cursor(), 3u) << bad;
    }
}

TEST(Formula, GetylzOfHmIsTheStoredOmission) {
    table_fixture f({123, 456, 123, 789, 456, 1, 2, 3, 123});
    for (std::size_t i = 0; i < 9; ++i) {
        f.at(i);
        // At every row, getylz(hm) must equal the stored hmyl field, and getylzzf(hm) the value of
        // the key hmylzf.
        EXPECT_EQ(run(f, "getylz(hm)").value, f.table.read(field::hmyl)) << i;
        EXPECT_EQ(run(f, "getylzzf(hm)").value, value_of(f.draws(), f.here(), "hmylzf")) << i;
    }
}

TEST(Formula, FailuresNameThePositionOfTheFault) {
    table_fixture f({486});
    f.table.first();
    struct {
        const char* formula;
        std::size_t position;
    } cases[] = {
        {"", 0}, {"hz +1", 2}, {"(hz", 3}, {"3a", 1}, {"hz+", 3}, {"hz+*1", 3}, {"(1)2", 3}, {"7/0", 3},
    };
    formula_evaluator engine(f.draws());
    for (const auto& c : cases) {
        // Row index 0 is passed directly; it is the only row of this one-draw table.
        const formula_result r = engine.evaluate_at(formula_evaluator::prepare(c.formula), 0);
        EXPECT_FALSE(r.ok) << c.formula;
        EXPECT_EQ(r.position, c.position) << c.formula;
    }
    const formula_result good = engine.evaluate_at(formula_evaluator::prepare("hz"), 0);
    EXPECT_TRUE(good.ok);
    // A success carries an empty message.
    EXPECT_TRUE(good.message.empty());
}

// For every formula, including failing ones, the prepared result at a row must match run with the
// cursor moved there in ok, value, message and position.
TEST(Formula, PreparedFormulaGivesAtEveryRowWhatThePassGivesThere) {
    table_fixture f({123, 456, 0, 789, 456, 35, 702, 98});
    formula_evaluator engine(f.draws());
    const char* formulas[] = {
        "[-1]hz+[-2]hz",
        "[-2]getylz(hz)+hz",
        "max([-1]bai,shi)*10+ge",
        "mid(hz,kd,ac)%3",
        "100/bai",
        "1/bai+3a",
        "max(1/bai,2)",
        "abs(0-[-3]hm)",
        "(([-1]bai*100)+([-2]shi*10)+([-3]ge))",
        "hz+",
        "[1]hm-[-1]hm",
        "getzf(kd)*getylzzf(hm)",
    };
    for (const char* text : formulas) {
        const prepared_formula prepared = formula_evaluator::prepare(text);
        for (std::size_t row = 0; row < f.table.row_count(); ++row) {
            f.table.last(); // the cursor is not where the prepared formula is evaluated
            const formula_result at = engine.evaluate_at(prepared, row);
            // evaluate_at must not move the cursor from the last row.
            EXPECT_EQ(f.table.cursor(), f.table.row_count() - 1) << text;
            f.at(row);
            const formula_result pass = run(f, text);
            EXPECT_EQ(at.ok, pass.ok) << text << " at " << row;
            EXPECT_EQ(at.value, pass.value) << text << " at " << row;
            EXPECT_EQ(at.message, pass.message) << text << " at " << row;
            EXPECT_EQ(at.position, pass.position) << text << " at " << row;
        }
    }
}

TEST(Formula, OnlyADivisionByZeroMakesAPreparedFormulaFailAtSomeRowsAndNotAtOthers) {
    table_fixture f({23, 456, 0, 789}); // bai is 0 at rows 0 and 2
    formula_evaluator engine(f.draws());
    struct {
        const char* formula;
        bool fails_check;
        std::array<const char*, 4> messages; // "" where the row gives a value
    } cases[] = {
        {"100/bai", false, {"除数不能为零", "", "除数不能为零", ""}},
        {"max(1/bai,2)", false, {"除数不能为零", "", "除数不能为零", ""}},
        {"1/bai+3a",
         true,
         {"除数不能为零", "数值型数据不能是字符，或者指标名开头不能是数字", "除数不能为零",
          "数值型数据不能是字符，或者指标名开头不能是数字"}},
        {"max(3a,1)", false, {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        const prepared_formula prepared = formula_evaluator::prepare(c.formula);
        // fails_check depends only on the text, not on any row.
        EXPECT_EQ(prepared.fails_check(), c.fails_check) << c.formula;
        for (std::size_t row = 0; row < 4; ++row) {
            const formula_result r = engine.evaluate_at(prepared, row);
            // A row succeeds exactly when its expected message is empty.
            EXPECT_EQ(r.ok, std::string(c.messages[row]).empty()) << c.formula << " at " << row;
            EXPECT_EQ(r.message, c.messages[row]) << c.formula << " at " << row;
        }
    }
}

// A text longer than 64 KiB is refused before it is read, wherever it is checked; one of 64 KiB is
// read as any other.
TEST(Formula, AFormulaLongerThan64KiBIsRefusedAtOnce) {
    table_fixture f({785, 486});
    f.table.last();
    std::string longest = "11";
    while (longest.size() < formula_length_limit)
        longest += "+1";
    ASSERT_EQ(longest.size(), 65536u);
    const formula_result read = run(f, longest);
    EXPECT_TRUE(read.ok) << read.message;
    EXPECT_EQ(read.value, 11 + 32767);

    // One byte over the limit. run, check_failure and a text with more faults after the limit all
    // give the length message at position formula_length_limit, so nothing past the limit is
    // judged.
    const std::string too_long = "1" + longest;
    for (const formula_result& r :
         {run(f, too_long), formula_evaluator::prepare(too_long).check_failure(), run(f, too_long + " x(")}) {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "公式太长（超过64 KiB），请缩短公式");
        EXPECT_EQ(r.position, formula_length_limit);
    }
}

TEST(Formula, APreparedFormulaTellsItsCheckFailureWithoutATable) {
    struct {
        const char* formula;
        const char* message; // "" when it passes the checks
        std::size_t position;
    } cases[] = {
        {"", "你还未输入公式", 0},
        {"hz +1", "不能有空格", 2},
        {"hz+", "运算符号后只能接指标或数据或括号", 3},
        {"foo(1)", "foo函数不存在", 3},
        {"[-1]hz+getylz(kd)", "", 0},
        {"7/0", "", 0}, // a division is only judged when it is computed
    };
    for (const auto& c : cases) {
        const prepared_formula prepared = formula_evaluator::prepare(c.formula);
        // text() returns the input unchanged, the empty text included.
        EXPECT_EQ(prepared.text(), c.formula);
        const bool fails = !std::string(c.message).empty();
        EXPECT_EQ(prepared.fails_check(), fails) << c.formula;
        const formula_result failure = prepared.check_failure();
        // check_failure is ok with an empty message when the checks pass.
        EXPECT_EQ(failure.ok, !fails) << c.formula;
        EXPECT_EQ(failure.message, c.message) << c.formula;
        if (fails) {
            EXPECT_EQ(failure.position, c.position) << c.formula;
        }
    }
}

// A name that is no key still evaluates as the sum hz (stored formulas rely on it), but the
// prepared formula names it, once, also inside function arguments.
TEST(Formula, NamesThatAreNoKeyAreToldAndEvaluateAsTheSum) {
    // unknown_keys lists each unknown name once, in order of first appearance, inside function
    // arguments and after history prefixes too.
    const struct {
        const char* formula;
        std::vector<std::string> unknown;
    } cases[] = {
        {"hz+kd", {}},
        {"zzz", {"zzz"}},
        {"hzz+zzz*2-hzz", {"hzz", "zzz"}},
        {"max(bai,qqq)+getylz(www)", {"qqq", "www"}},
        {"[-1]abc", {"abc"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formula_evaluator::prepare(c.formula).unknown_keys(), c.unknown) << c.formula;
    // The warning gives one clause per unknown key, joined by a full-width semicolon, and is empty
    // when every name is a key.
    EXPECT_EQ(formula_evaluator::prepare("zzz+qq").unknown_key_warning(),
              "未知指标 zzz，按和值 hz 计算；未知指标 qq，按和值 hz 计算");
    EXPECT_EQ(formula_evaluator::prepare("hz").unknown_key_warning(), "");
}
