/*
 * Tests the filter_conditions state behind the filter form. It covers enabling standard conditions
 * and giving them values, the global tolerance limit read from text, the custom-condition editor
 * and list, and the caps on custom conditions and rules. It also covers reset and the at_least
 * value of conditions without an upper bound. The setters follow the form controls, so a call for
 * a control that is off can have no effect. Several add methods give a falsy result on success and
 * a message when they refuse.
 */
#include "core/error.h"
#include "filter/filter_conditions.h"
#include "support/condition_setup.h"

#include <gtest/gtest.h>

using namespace ternivo;
using ternivo::testing::index_of;

TEST(FilterConditions, UntickingEmptiesAConditionAndItsTolerance) {
    filter_conditions c;
    const std::size_t hz = index_of("hz");
    // Tolerating a condition that is not enabled is ignored.
    c.set_condition_tolerated(hz, true);
    EXPECT_FALSE(c.condition(hz).tolerated) << "the 容错 box is disabled while the condition is off";
    c.set_condition_enabled(hz, true);
    const std::vector<std::int32_t> values{3, 10, 27};
    c.set_condition_values(hz, values);
    c.set_condition_tolerated(hz, true);
    // The text puts two spaces after each value.
    EXPECT_EQ(c.condition(hz).text, "3  10  27  ");
    EXPECT_TRUE(c.condition(hz).tolerated);
    c.set_condition_enabled(hz, false);
    // Disabling resets the whole condition_state, including its values, text and tolerance, to the
    // default.
    EXPECT_EQ(c.condition(hz), condition_state{});
}

TEST(FilterConditions, GlobalToleranceLimit) {
    filter_conditions c;
    EXPECT_TRUE(c.tolerance_combo_enabled());
    EXPECT_FALSE(c.tolerance_limit());
    c.set_tolerance_text("abc");
    EXPECT_FALSE(c.tolerance_limit()) << "the text only counts while cb_rcnum is ticked";
    c.set_tolerance_limit_enabled(true);
    // Once the limit is enabled, a text that is not an integer throws. Surrounding spaces are
    // trimmed, so " 3 " gives 3.
    EXPECT_THROW(c.tolerance_limit(), error);
    c.set_tolerance_text(" 3 ");
    EXPECT_EQ(c.tolerance_limit(), 3);
    c.reset();
    EXPECT_FALSE(c.tolerance_limit_enabled());
    EXPECT_FALSE(c.tolerance_combo_enabled());
}

TEST(FilterConditions, CustomConditionLinesAndEditor) {
    filter_conditions c;
    c.set_custom_enabled(true);
    c.set_custom_formula_text("  hz%3 ");
    const std::vector<std::int32_t> chosen{0, 2};
    c.choose_custom_values(chosen);
    EXPECT_EQ(c.custom_values_text(), "0  2  ");
    c.set_custom_tolerated(true);
    // The trimmed formula "hz%3" is stored, and the line has the form formula, 容错 if tolerated,
    // then 取值: and the values text.
    EXPECT_FALSE(c.add_custom_condition());
    ASSERT_EQ(c.custom_conditions().size(), 1u);
    EXPECT_EQ(c.custom_conditions()[0].formula, "hz%3");
    EXPECT_EQ(c.custom_lines()[0], "hz%3  容错  取值: 0  2  ");
    // 添加 empties both edits and unticks 容错, but the chosen values stay for a second 添加.
    EXPECT_EQ(c.custom_formula_text(), "");
    EXPECT_EQ(c.custom_values_text(), "");
    EXPECT_FALSE(c.custom_tolerated());
    c.set_custom_formula_text("kd");
    EXPECT_FALSE(c.add_custom_condition());
    EXPECT_EQ(c.custom_lines()[1], "kd  取值: 0  2  ");

    // A loaded condition's line uses the full-width colon 取值：, unlike a line made by 添加.
    c.load_custom_condition("ac", chosen, true);
    EXPECT_EQ(c.custom_lines()[2], "ac  取值：0  2  ");
    // Deleting rebuilds every line in the 添加 format.
    EXPECT_EQ(c.delete_custom_condition(std::nullopt), "请先在自定义指标列表框中选择一项要删除的指标");
    EXPECT_FALSE(c.delete_custom_condition(0));
    EXPECT_EQ(c.custom_lines(), (std::vector<std::string>{"kd  取值: 0  2  ", "ac  容错  取值: 0  2  "}));

    c.set_custom_enabled(false);
    // Turning custom conditions off empties their list.
    EXPECT_TRUE(c.custom_conditions().empty());
}

TEST(FilterConditions, ListLimits) {
    filter_conditions c;
    const std::vector<std::int32_t> values{1};
    for (std::size_t i = 0; i < max_custom_conditions; ++i)
        EXPECT_FALSE(c.append_custom_condition("hz", values, false));
    // After max_custom_conditions appends the next one is refused, which puts the cap at 50.
    EXPECT_TRUE(c.append_custom_condition("hz", values, false));
    EXPECT_EQ(c.custom_conditions().size(), 50u);

    for (int i = 0; i < 10; ++i) {
        dan_ma_controls d;
        d.digits = "1";
        d.counts[1] = true;
        EXPECT_FALSE(c.add_dan_ma_rule(d));
        // An accepted dan-ma rule clears the digits and the counts, while a refused one leaves
        // them. Each rule list is capped at 10.
        EXPECT_EQ(d.digits, "") << "加入 empties the digits";
        EXPECT_EQ(d.counts, (std::array<bool, 4>{}));
        EXPECT_FALSE(c.add_two_code_rule(two_code_controls{"不定位二码", "12", rule_action::retain, false}));
    }
    dan_ma_controls d{"1", {true, false, false, false}, false, rule_action::retain, false};
    EXPECT_TRUE(c.add_dan_ma_rule(d));
    EXPECT_EQ(d.digits, "1") << "a refused rule leaves the controls";
    EXPECT_TRUE(c.add_two_code_rule(two_code_controls{"不定位二码", "12", rule_action::retain, false}));
    // The two-code list is already full, so add_rule_text refuses a two-code rule as well.
    EXPECT_TRUE(c.add_rule_text("R:不定位二码|34"));
    EXPECT_EQ(c.dan_ma_rules().size(), 10u);
    EXPECT_EQ(c.two_code_rules().size(), 10u);
    c.delete_two_code_rule(3);
    EXPECT_EQ(c.two_code_rules().size(), 9u);
}

TEST(FilterConditions, ResetKeepsNothingButTheToleranceText) {
    filter_conditions c;
    c.choose_digits(0, {1, 2});
    c.set_condition_enabled(index_of("kd"), true);
    c.set_tolerance_limit_enabled(true);
    c.set_tolerance_text("2");
    c.set_custom_enabled(true);
    const std::vector<std::int32_t> values{1};
    c.append_custom_condition("hz", values, false);
    c.add_rule_text("R:不定位二码|34");
    c.add_rule_text("R:不定位胆码|5=1,0,0,0;0");
    c.reset();
    // fresh, with the limit off and the text "2", is the expected state after reset; only the
    // tolerance text survives it.
    filter_conditions fresh;
    fresh.set_tolerance_limit_enabled(false);
    fresh.set_tolerance_text("2");
    EXPECT_EQ(c.digits(), fresh.digits());
    for (std::size_t i = 0; i < standard_condition_count; ++i)
        EXPECT_FALSE(c.condition(i).enabled);
    EXPECT_FALSE(c.custom_enabled());
    EXPECT_TRUE(c.custom_conditions().empty());
    EXPECT_TRUE(c.dan_ma_rules().empty());
    EXPECT_TRUE(c.two_code_rules().empty());
    EXPECT_FALSE(c.tolerance_limit_enabled());
    EXPECT_EQ(c.tolerance_text(), "2");
}

// The list chooser of a condition without an upper bound ends in "N及以上", which it gives as the value
// just above the range.
TEST(FilterConditions, TheValueAboveTheRangeStandsForAllAboveIt) {
    filter_conditions c;
    const std::size_t kdyl = ternivo::testing::index_of("kdyl"); // 0..120
    c.set_condition_enabled(kdyl, true);
    const std::vector<std::int32_t> chosen{0, 7, 121};
    // The value 121 lies above kdyl's range 0..120, so it goes into at_least instead of values,
    // and the text writes it as 121及以上.
    c.choose_condition_values(kdyl, chosen);
    EXPECT_EQ(ternivo::testing::values_of(c.condition(kdyl).values), std::vector<std::int32_t>({0, 7}));
    EXPECT_EQ(c.condition(kdyl).at_least, 121);
    EXPECT_EQ(c.condition(kdyl).text, "0  7  121及以上  ");
    EXPECT_TRUE(c.condition(kdyl).tests());

    const std::vector<std::int32_t> above_only{121};
    c.choose_condition_values(kdyl, above_only);
    // Choosing only 121 leaves values empty, but tests() stays true because at_least is set.
    EXPECT_TRUE(c.condition(kdyl).values.empty());
    EXPECT_TRUE(c.condition(kdyl).tests());
    EXPECT_EQ(c.condition(kdyl).text, "121及以上  ");
    c.set_condition_enabled(kdyl, false);
    EXPECT_FALSE(c.condition(kdyl).at_least);

    // A bounded condition has no such choice: every value is itself.
    const std::size_t hz = ternivo::testing::index_of("hz");
    c.set_condition_enabled(hz, true);
    const std::vector<std::int32_t> sums{3, 28};
    c.choose_condition_values(hz, sums);
    EXPECT_EQ(ternivo::testing::values_of(c.condition(hz).values), sums);
    // For hz, 28 stays an ordinary value and at_least stays empty.
    EXPECT_FALSE(c.condition(hz).at_least);
}
