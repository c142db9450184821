/*
 * Tests three parts of the chooser code. choose_by_rules keeps the values in first..last that pass
 * every enabled rule of a chooser_rules, judged against a reference value, or returns a message
 * for a blank or non-numeric field. The layout functions are checked against exact pixel
 * positions. The chooser requests are built for conditions from a five-draw table_fixture.
 */
#include "filter/choosers.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

using namespace ternivo;
using ternivo::testing::table_fixture;

namespace {

// Only the range is enabled here, and its bounds stay text, so tests can pass blanks that
// choose_by_rules must report.
chooser_rules with_range(std::string from, std::string to) {
    chooser_rules r;
    r.range = {true, std::move(from), std::move(to)};
    return r;
}

} // namespace

TEST(ChooserRules, ChoosingByRules) {
    chooser_rules none;
    chooser_rules prime;
    // Over 0..9 the prime rule keeps 1 2 3 5 7, so 1 counts as prime, and the composite copy below
    // keeps the rest, 0 4 6 8 9.
    prime.primality = true;
    chooser_rules composite = prime;
    composite.prime = false;
    chooser_rules even_10_20 = with_range("10", "20");
    even_10_20.parity = true;
    even_10_20.odd = false;
    chooser_rules change_0 = {};
    // Change is measured from the reference: with 4, a window of 0..0 keeps only 4 and 1..2 keeps
    // 2 3 5 6, and the padding spaces in " 1" and "2 " still parse.
    change_0.change = {true, "0", "0"};
    chooser_rules change_1_2 = {};
    change_1_2.change = {true, " 1", "2 "};
    chooser_rules mean_5 = {};
    // With reference 3 the mean (v + 3) / 2 equals 5 only at 7, and falls in 4.5..5 at 6 and 7.
    mean_5.mean = {true, "5", "5"};
    chooser_rules mean_half = {};
    mean_half.mean = {true, "4.5", "5"};
    chooser_rules residue_none = {};
    residue_none.residue[0].enabled = true;
    chooser_rules residue_3_1 = residue_none;
    // Residue 1 of residue[0] keeps 1 4 7 over 0..9, and the ninth box of residue[6] keeps 8 17 26
    // over 0..30, results that match mod 3 and mod 9.
    residue_3_1.residue[0].residues[1] = true;
    chooser_rules residue_9_8 = {};
    residue_9_8.residue[6] = {true, {false, false, false, false, false, false, false, false, true}};

    const struct {
        const char* name;
        chooser_rules rules;
        int first, last, reference;
        std::vector<int> chosen;
    } cases[] = {
        {"no rule", none, 0, 3, 0, {0, 1, 2, 3}},
        {"prime", prime, 0, 9, 0, {1, 2, 3, 5, 7}},
        {"composite", composite, 0, 9, 0, {0, 4, 6, 8, 9}},
        {"even in 10..20", even_10_20, 0, 27, 0, {10, 12, 14, 16, 18, 20}},
        {"change 0", change_0, 0, 9, 4, {4}},
        {"change 1..2", change_1_2, 0, 9, 4, {2, 3, 5, 6}},
        {"mean 5 with 3", mean_5, 0, 27, 3, {7}},
        {"mean 4.5..5 with 3", mean_half, 0, 27, 3, {6, 7}},
        {"residue box ticked, none of its residues", residue_none, 0, 9, 0, {}},
        {"mod 3 = 1", residue_3_1, 0, 9, 0, {1, 4, 7}},
        {"mod 9 = 8", residue_9_8, 0, 30, 0, {8, 17, 26}},
    };
    for (const auto& c : cases) {
        const rule_choice choice = choose_by_rules(c.rules, c.first, c.last, c.reference);
        EXPECT_EQ(choice.chosen, c.chosen) << c.name;
        EXPECT_FALSE(choice.message) << c.name;
    }
}

// A blank field, even " ", gives a message naming it, while text that is not a number gives a
// message quoting it and no values.
TEST(ChooserRules, MissingOrBadFieldsEndTheCommand) {
    chooser_rules change;
    change.change = {true, "1", " "};
    EXPECT_EQ(choose_by_rules(change, 0, 9, 0).message, "变化量未输入数据");
    chooser_rules range = with_range("", "");
    EXPECT_EQ(choose_by_rules(range, 0, 9, 0).message, "取值范围未输入数据");
    chooser_rules mean;
    mean.mean = {true, "", "3"};
    EXPECT_EQ(choose_by_rules(mean, 0, 9, 0).message, "二期均值未输入数据");
    mean.mean = {true, "abc", "3"};
    const rule_choice bad = choose_by_rules(mean, 0, 9, 0);
    EXPECT_TRUE(bad.chosen.empty());
    EXPECT_EQ(bad.message, "二期均值必须是数字，“abc”不是有效的数字");
    // A field no value reaches is never read.
    chooser_rules unreached = with_range("", "");
    // The residue with nothing ticked rejects every value, so the blank range is never parsed and
    // no message appears.
    unreached.residue[0].enabled = true;
    EXPECT_FALSE(choose_by_rules(unreached, 0, 9, 0).message);
}

// Labels run 20 to a row, 30 apart (label 19 at 5 + 19 × 30 = 575), and wrap to top 35, and
// client_height is buttons_top + 35 with or without the rule group.
TEST(ChooserLayout, ValueChooser) {
    const value_chooser_layout with = layout_value_chooser(0, 27, true, 120);
    ASSERT_EQ(with.labels.size(), 28u);
    EXPECT_EQ(with.labels[0].left, 5);
    EXPECT_EQ(with.labels[19].left, 575);
    EXPECT_EQ(with.labels[20].left, 5);
    EXPECT_EQ(with.labels[20].top, 35);
    EXPECT_EQ(with.rule_group_top, 75);
    EXPECT_EQ(with.buttons_top, 205);
    EXPECT_EQ(with.client_height, 240);

    const value_chooser_layout without = layout_value_chooser(1, 3, false, 120);
    EXPECT_FALSE(without.rule_group_top);
    EXPECT_EQ(without.buttons_top, 45);
    EXPECT_EQ(without.client_height, 80);
}

TEST(ChooserLayout, TypeChooser) {
    // Boxes run five to a row, 150 apart (box 4 at 605), and 30 down (box 26 is in row 5, at 35 +
    // 4 × 30 = 155); the control group's left of 200 equals (755 − 355) / 2.
    const type_chooser_layout l = layout_type_chooser(1, 27, 355, 40);
    ASSERT_EQ(l.boxes.size(), 27u);
    EXPECT_EQ(l.boxes[4].left, 605);
    EXPECT_EQ(l.boxes[5].left, 5);
    EXPECT_EQ(l.boxes[5].top, 35);
    EXPECT_EQ(l.boxes[26].top, 155);
    EXPECT_EQ(l.client_width, 755);
    EXPECT_EQ(l.control_group.left, 200);
    EXPECT_EQ(l.control_group.top, 205);
    EXPECT_EQ(l.client_height, 265);
}

// The newest draw 555 gives the references: its sum 15, amplitude 15 − 6 = 9, omission 2 and the
// number itself, while the count and type choosers get none.
TEST(ChooserRequest, ReferenceIsTheConditionsQuantityAtTheNewestDraw) {
    // Sums 6, 15, 24, 6, 15: at the newest draw the sum 15 has omission 2 and amplitude 9.
    table_fixture f({123, 456, 789, 123, 555});
    f.at(0);
    const struct {
        const char* name;
        std::optional<int> reference;
        chooser_kind kind;
    } cases[] = {{"hz", 15, chooser_kind::values},
                 {"hzzf", 9, chooser_kind::values},
                 {"hzyl", 2, chooser_kind::list},
                 {"hm", 555, chooser_kind::list},
                 {"dzxdsgs", std::nullopt, chooser_kind::counts},
                 {"lgczt", std::nullopt, chooser_kind::types}};
    for (const auto& c : cases) {
        const chooser_request r =
            condition_chooser_request(f.draws(), standard_conditions()[*condition_index_by_name(c.name)]);
        EXPECT_EQ(r.reference, c.reference) << c.name;
        EXPECT_EQ(r.kind, c.kind) << c.name;
    }
    const chooser_request lgczt =
        condition_chooser_request(f.draws(), standard_conditions()[*condition_index_by_name("lgczt")]);
    EXPECT_EQ(lgczt.last, 10);
    EXPECT_EQ(lgczt.type_captions.size(), 10u);
    EXPECT_EQ(digit_chooser_request(f.draws(), 0).reference, 5);
    const chooser_request custom = custom_chooser_request(f.draws());
    EXPECT_EQ(custom.kind, chooser_kind::list);
    EXPECT_EQ(custom.last, 1000);
    EXPECT_EQ(custom.reference, 0);
}
