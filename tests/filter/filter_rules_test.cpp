/*
 * Tests rule text. build_dan_ma_text and build_two_code_text turn form controls into a rule string
 * or a refusal message. parse_rule_text turns a string into a rule, whose holds(number) and
 * tolerated() are checked. The text is an R: or D: prefix, the rule name, | and its arguments,
 * with an optional |RC suffix for tolerance. Malformed text makes parse_rule_text throw error.
 */
#include "core/error.h"
#include "filter/filter_rules.h"

#include <gtest/gtest.h>

using namespace ternivo;

TEST(DanMaRule, TextBuiltFromTheControls) {
    dan_ma_controls c;
    c.digits = " 12 ";
    c.counts = {false, true, true, false};
    c.count_once = true;
    c.tolerated = true;
    // The digits are trimmed, and the four counts become 0/1 flags. The part after ; is 1 when
    // count_once is set and 0 otherwise.
    EXPECT_EQ(build_dan_ma_text(c).text, "R:不定位胆码|12=0,1,1,0;1|RC");
    c.action = rule_action::remove;
    c.tolerated = false;
    c.count_once = false;
    EXPECT_EQ(build_dan_ma_text(c).text, "D:不定位胆码|12=0,1,1,0;0");

    const struct {
        const char* digits;
        std::array<bool, 4> counts;
        const char* message;
    } refusals[] = {{"", {true, false, false, false}, "请输入不定位胆码"},
                    {"12", {false, false, false, false}, "请输入不定位胆码的出现个数"},
                    {"1,2", {true, false, false, false}, "不定位胆码只能由数字0～9组成，两个胆码间不要间隔"}};
    // Refusals give no text, and a message naming the missing or bad input.
    for (const auto& r : refusals) {
        dan_ma_controls d;
        d.digits = r.digits;
        d.counts = r.counts;
        const auto built = build_dan_ma_text(d);
        EXPECT_FALSE(built.text);
        EXPECT_EQ(built.message, r.message);
    }
}

TEST(DanMaRule, AppearancesByPositionOrByDistinctDigit) {
    const struct {
        const char* text;
        int number;
        bool holds;
    } cases[] = {
        // 112 holds the fixed digits 1 and 2 in three positions, but only two distinct ones.
        {"R:不定位胆码|12=0,0,0,1;0", 112, true},
        {"R:不定位胆码|12=0,0,0,1;1", 112, false},
        {"R:不定位胆码|12=0,0,1,0;1", 112, true},
        {"R:不定位胆码|5=1,0,0,0;0", 123, true},
        {"R:不定位胆码|5=1,0,0,0;0", 525, false},
        // D: keeps the numbers whose count is not ticked.
        {"D:不定位胆码|5=0,0,1,0;0", 525, false},
        {"D:不定位胆码|5=0,0,1,0;0", 555, true},
        {"D:不定位胆码|5=0,0,1,0;1", 555, true},
        {"D:不定位胆码|5=0,1,0,0;1", 555, false},
    };
    // Flag k ticks exactly k appearances, counted by position with ;0 and by distinct digit with
    // ;1. For 112 and digits 12 that is 3 and 2. A D: rule holds when the count is not ticked: 555
    // has 3 fives by position but 1 by distinct digit.
    for (const auto& c : cases)
        EXPECT_EQ(parse_rule_text(c.text).holds(c.number), c.holds) << c.text << " " << c.number;
    EXPECT_TRUE(parse_rule_text("R:不定位胆码|5=1,0,0,0;0|RC").tolerated());
    EXPECT_FALSE(parse_rule_text("R:不定位胆码|5=1,0,0,0;0").tolerated());
}

TEST(TwoCodeRule, CodesMatchedAtTheirPositions) {
    const struct {
        const char* text;
        int number;
        bool holds;
    } cases[] = {
        {"R:直选百十位二码|12", 123, true},      {"R:直选百十位二码|12", 213, false},
        {"R:直选十个位二码|23", 123, true},      {"R:直选十个位二码|12", 123, false},
        {"R:直选百个位二码|13", 123, true},      {"R:直选百个位二码|31", 123, false},
        {"R:不定位二码|31", 123, true},          {"R:不定位二码|11", 123, false},
        {"R:不定位二码|11", 121, true},          {"D:直选百十位二码|45，12", 123, false},
        {"D:直选百十位二码|45 , 67", 123, true}, {"R:直选百十位二码|45,12", 123, true},
    };
    // The 直选 kinds match the two digits at their fixed positions and in order. 不定位 matches them in
    // any order but needs two 1s for 11. Codes split on the ASCII comma, the full-width comma and
    // spaces. A D: rule fails when any code matches, and an R: rule holds when any code matches.
    for (const auto& c : cases)
        EXPECT_EQ(parse_rule_text(c.text).holds(c.number), c.holds) << c.text << " " << c.number;
}

TEST(TwoCodeRule, TextBuiltFromTheControlsAndRefusals) {
    two_code_controls c;
    c.codes = " 12,34 ";
    // By default the kind is 直选百十位二码 and the action is retain, which gives R:. The codes are
    // trimmed.
    EXPECT_EQ(build_two_code_text(c).text, "R:直选百十位二码|12,34");
    c.kind_text = "不定位二码";
    c.action = rule_action::remove;
    c.tolerated = true;
    EXPECT_EQ(build_two_code_text(c).text, "D:不定位二码|12,34|RC");
    for (const char* bad : {"1", "123", "12,", "ab", "12;34"}) {
        c.codes = bad;
        // The codes must be two digits each, separated by commas, with nothing after the last one.
        EXPECT_FALSE(build_two_code_text(c).text) << bad;
        EXPECT_TRUE(build_two_code_text(c).message) << bad;
    }
    c.codes = "  ";
    EXPECT_EQ(build_two_code_text(c).message, "请输入二码");
}

TEST(RuleText, MalformedTextsAreRefused) {
    // In order these lack a prefix, use an unknown prefix, have no arguments, name an unknown
    // rule, give three flags instead of four, give no digits, and use a flag that is not 0 or 1.
    for (const char* bad :
         {"不定位二码|12", "X:不定位二码|12", "R:不定位二码", "R:别的二码|12", "R:不定位胆码|12=0,1,1;1",
          "R:不定位胆码|=0,1,1,0;1", "R:不定位胆码|12=0,1,2,0;1"})
        EXPECT_THROW(parse_rule_text(bad), error) << bad;
}
