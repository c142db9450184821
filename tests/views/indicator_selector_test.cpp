/*
 * Tests indicator_selector, which holds either a catalogue key or a custom formula together with a
 * value range. Its start() evaluates that choice over every row of a six-draw table through a
 * formula_evaluator. Each test builds a fresh selector_case and changes the selector through its
 * list, formula and range setters. It then checks the key, name, range texts, the computed series
 * and the table cursor afterwards. Failures are expected as `error` exceptions.
 */
#include "views/indicator_selector.h"

#include "core/catalogue.h"
#include "core/error.h"
#include "core/indicators.h"
#include "series_fixture.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

using namespace ternivo;
using namespace ternivo::views;
using ternivo::testing::table_fixture;

namespace {

// Members are built in declaration order, so the table exists before the evaluator and the
// selector are given its draws; the digit sums of the six draws are 6, 15, 24, 3, 14 and 9.
struct selector_case {
    table_fixture f{{123, 456, 789, 111, 905, 270}};
    formula_evaluator engine{f.draws()};
    indicator_selector selector{f.draws()};
};

} // namespace

TEST(IndicatorSelector, PagesAreTheAuxiliaryListsWithoutOperators) {
    const auto pages = selector_pages();
    // Ten pages: index 8 holds 23 items and the last page has none.
    ASSERT_EQ(pages.size(), 10u);
    EXPECT_EQ(pages.front().caption, "常规");
    EXPECT_EQ(pages[8].caption, "和值遗漏振幅");
    EXPECT_EQ(pages[8].items.size(), 23u);
    EXPECT_EQ(pages.back().caption, "其它指标");
    EXPECT_TRUE(pages.back().items.empty());
}

TEST(IndicatorSelector, ListLinesFillKeyNameAndRange) {
    selector_case s;
    EXPECT_EQ(s.selector.key(), "bai");
    EXPECT_EQ(s.selector.name(), "百位值");
    // With no line picked, pick_line returns the prompt message; a picked line returns an empty,
    // false result.
    EXPECT_EQ(s.selector.pick_line(std::nullopt), std::string(pick_a_line_message));
    EXPECT_FALSE(s.selector.pick_line(helper_item_text({"hzyl", "和值遗漏"})));
    EXPECT_EQ(s.selector.key(), "hzyl");
    EXPECT_EQ(s.selector.name(), catalogue_entry("hzyl")->label);
    // The range texts come from the catalogue entry of the picked key.
    EXPECT_EQ(s.selector.range_from_text(), "0");
    EXPECT_EQ(s.selector.range_to_text(), "200");
    // A key the catalogue does not list changes the key only.
    s.selector.pick_line(helper_item_text({"shigeczzf", "十位个位绝对差振幅"}));
    EXPECT_EQ(s.selector.key(), "shigeczzf");
    EXPECT_EQ(s.selector.range_to_text(), "200");
}

TEST(IndicatorSelector, FormulaOptionAndAuxiliaryInput) {
    selector_case s;
    s.selector.use_formula();
    EXPECT_EQ(s.selector.source(), series_source::formula);
    EXPECT_EQ(s.selector.name(), "自定义指标");
    // Switching to formula mode renames the indicator and sets the range end to 27.
    EXPECT_EQ(s.selector.range_to_text(), "27");
    s.selector.formula_entered(std::string("hz%3"));
    EXPECT_EQ(s.selector.formula(), "hz%3");
    EXPECT_EQ(s.selector.name(), "自定义指标(hz%3)");
    s.selector.formula_entered(std::nullopt); // cancelled: the text stays, the name is made again
    EXPECT_EQ(s.selector.name(), "自定义指标(hz%3)");
    // Going back to indicator mode restores the default key's name and its range end of 9.
    s.selector.use_indicator();
    EXPECT_EQ(s.selector.name(), "百位值");
    EXPECT_EQ(s.selector.range_to_text(), "9");
}

TEST(IndicatorSelector, StartComputesTheSeriesOfEveryRow) {
    selector_case s;
    s.f.at(2);
    s.selector.choose_key("hz");
    // start() walks every row but leaves the cursor where f.at(2) put it.
    const analysed_series series = s.selector.start(s.engine);
    EXPECT_EQ(series.caption, "和值");
    EXPECT_EQ(series.range_from, 0);
    EXPECT_EQ(series.range_to, 27);
    // Digit sums: 1+2+3=6, 4+5+6=15, 7+8+9=24, 1+1+1=3, 9+0+5=14, 2+7+0=9.
    EXPECT_EQ(series.values, (std::vector<std::int32_t>{6, 15, 24, 3, 14, 9}));
    EXPECT_EQ(s.f.table.cursor(), 2u);

    s.selector.use_formula();
    s.selector.set_formula("  [-1]hz%3 ");
    // Trace of [-1]hz%3: row 0 uses its own sum 6, giving 0; rows 1 to 4 use 6, 15, 24 and 3,
    // giving 0; row 5 uses 14, giving 2. The spaces around the formula are accepted.
    s.selector.set_range_texts("0", "2");
    // The first row's previous draw is itself.
    EXPECT_EQ(s.selector.start(s.engine).values, (std::vector<std::int32_t>{0, 0, 0, 0, 0, 2}));
}

TEST(IndicatorSelector, AFormulaReadsTheSeriesOfTheRowsBefore) {
    selector_case s;
    s.selector.use_formula();
    // `test` of the row before: 0 at the first row (its own, not yet computed), then each value + 1.
    s.selector.set_formula("[-1]test+1");
    // Each row's value is the previous row's computed value plus one, so the series counts up from
    // 1.
    EXPECT_EQ(s.selector.start(s.engine).values, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
    // getylz(test): the omission of the current row's value, 0 until computed, in the series so far;
    // hz % 2 is 0 1 0 1 0 1.
    s.selector.set_formula("hz%2+getylz(test)");
    // Subtracting hz % 2 from the results shows getylz(test) adding 0, 0, 1, 2, 3, 4 on the six
    // rows.
    EXPECT_EQ(s.selector.start(s.engine).values, (std::vector<std::int32_t>{0, 1, 1, 3, 3, 5}));
    // Afterwards `test` has no values again.
    EXPECT_EQ(s.engine.evaluate_at(formula_evaluator::prepare("[-1]test+1"), 3).value, 1);
}

TEST(IndicatorSelector, FailuresAreTheFormulasMessage) {
    selector_case s;
    // The cursor is set to row 4 to show that a failed start() still leaves it there.
    s.f.at(4);
    s.selector.use_formula();
    // Fails on the fourth row only: 111 gives hz 3, and 3-3 divides by zero.
    s.selector.set_formula("10/(hz-3)");
    try {
        s.selector.start(s.engine);
        FAIL() << "no error";
    } catch (const error& e) {
        // rfind with position 0 checks that the message starts with the prefix.
        EXPECT_EQ(std::string(e.what()).rfind("公式有误:", 0), 0u) << e.what();
    }
    EXPECT_EQ(s.f.table.cursor(), 4u);

    const struct {
        const char* from;
        const char* to;
    } bad_ranges[] = {{"a", "9"}, {"0", ""}, {"9", "3"}, {"0", "2001"}, {"-1", "5"}};
    s.selector.set_formula("hz");
    for (const auto& r : bad_ranges) {
        s.selector.set_range_texts(r.from, r.to);
        EXPECT_THROW(s.selector.start(s.engine), error) << r.from << ".." << r.to;
    }
    // Spaces around the numbers are accepted, and 2000 is still within the limit.
    s.selector.set_range_texts(" 0 ", " 2000");
    EXPECT_EQ(s.selector.start(s.engine).range_to, 2000);
}
