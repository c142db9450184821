/*
 * Checks the standard condition table from standard_conditions. It covers the slot numbering and
 * the unique names, and that each condition maps to an indicator key that resolve_key accepts. It
 * also covers the chooser kind and captions each condition offers, and that the low..high range of
 * each bounded condition covers every value its indicator takes over all 1000 numbers. Conditions
 * are found through condition_index_by_name and condition_index_by_slot, whose optional results
 * are dereferenced without a check.
 */
#include "core/catalogue.h"
#include "core/indicators.h"
#include "filter/choosers.h"
#include "filter/condition_table.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

using namespace ternivo;

TEST(ConditionTable, SlotsOneAndFiveTo199NamedUniquely) {
    const auto table = standard_conditions();
    // The table holds 196 entries, which is slot 1 plus the 195 slots 5..199. With 196 distinct
    // slots, a minimum of 1, a maximum of 199 and none of 2, 3 or 4, the slots are exactly that
    // set with no duplicates.
    ASSERT_EQ(table.size(), 196u);
    std::set<int> slots;
    std::set<std::string_view> names;
    for (const auto& c : table) {
        slots.insert(c.slot);
        names.insert(c.name);
        EXPECT_LE(c.low, c.high) << c.name;
        // tab indexes condition_tabs, so it must stay below that array's size.
        EXPECT_LT(static_cast<std::size_t>(c.tab), condition_tabs.size());
    }
    EXPECT_EQ(names.size(), 196u);
    EXPECT_EQ(slots.size(), 196u);
    EXPECT_EQ(*slots.begin(), 1);
    EXPECT_EQ(*slots.rbegin(), 199);
    EXPECT_FALSE(slots.contains(2) || slots.contains(3) || slots.contains(4));
}

TEST(ConditionTable, EveryConditionTestsAnIndicatorKey) {
    for (const auto& c : standard_conditions())
        EXPECT_TRUE(resolve_key(indicator_key(c))) << c.name;
    // mjz's indicator key drops its last letter, while the condition in slot 109 maps to mjzf. The
    // check box name is the condition name with the cb_ prefix, and the tolerance box adds rc
    // after it.
    const auto& mjz = standard_conditions()[*condition_index_by_name("mjz")];
    EXPECT_EQ(indicator_key(mjz), "mj");
    EXPECT_EQ(indicator_key(standard_conditions()[*condition_index_by_slot(109)]), "mjzf");
    EXPECT_EQ(check_box_name(mjz), "cb_mjz");
    EXPECT_EQ(tolerance_box_name(mjz), "cb_mjzrc");
}

TEST(ConditionTable, ChooserKindsAndTypeCaptions) {
    const struct {
        const char* name;
        chooser_kind kind;
        int slot;
    } cases[] = {{"hm", chooser_kind::list, 1},         {"hz", chooser_kind::values, 5},
                 {"hmzf", chooser_kind::list, 31},      {"dzxdsgs", chooser_kind::counts, 61},
                 {"lwrtz", chooser_kind::types, 85},    {"hzyl", chooser_kind::list, 132},
                 {"jwheylzf", chooser_kind::list, 199}, {"zdm", chooser_kind::values, 86}};
    for (const auto& c : cases) {
        const auto& cond = standard_conditions()[*condition_index_by_name(c.name)];
        EXPECT_EQ(cond.chooser, c.kind) << c.name;
        EXPECT_EQ(cond.slot, c.slot) << c.name;
    }
    // dzxtz offers 27 captions numbered from 1, and the sixth caption of 012ltz carries the number
    // 6. A values chooser such as the one for hz has no captions at all.
    const auto dzxtz = type_captions(standard_conditions()[*condition_index_by_name("dzxtz")]);
    ASSERT_EQ(dzxtz.size(), 27u);
    EXPECT_EQ(dzxtz.front(), "1=大大大");
    EXPECT_EQ(dzxtz.back(), "27=小小小");
    EXPECT_EQ(type_captions(standard_conditions()[*condition_index_by_name("012ltz")])[5], "6=012路");
    const auto lgczt = type_captions(standard_conditions()[*condition_index_by_name("lgczt")]);
    ASSERT_EQ(lgczt.size(), 10u);
    EXPECT_EQ(lgczt[5], "6=一邻一传一孤");
    EXPECT_TRUE(type_captions(standard_conditions()[*condition_index_by_name("hz")]).empty());
}

// 全选 of a chooser keeps every number: a condition whose values are bounded offers them all, and only
// the conditions that count draws, which have no bound, end their chooser with "N及以上".
TEST(ConditionTable, EveryChooserOffersAllTheValuesOfABoundedCondition) {
    // A fixture over the 1000 draws 0..999 makes series_column give the indicator's value for
    // every possible number, so minmax_element yields its full spread.
    std::vector<int> every_number(1000);
    std::iota(every_number.begin(), every_number.end(), 0);
    ternivo::testing::table_fixture f(every_number);
    for (const auto& c : standard_conditions()) {
        // open_top must be true exactly for the tabs from first_omission_tab on. Those conditions,
        // and the ones using cold/warm/hot, get no range check here.
        EXPECT_EQ(open_top(c), c.tab >= first_omission_tab) << c.name;
        if (open_top(c) || uses_cold_warm_hot(c)) continue;
        // An amplitude is the difference of two draws' values: up to the spread of its indicator.
        const bool amplitude = c.tab == 4 || c.tab == 5;
        const std::string_view key = indicator_key(c);
        // The base indicator of an amplitude is the amplitude's key with its last two characters
        // dropped. The amplitude's high bound is then checked against the base's largest value
        // minus its smallest.
        const auto ref = resolve_key(amplitude ? key.substr(0, key.size() - 2) : key);
        ASSERT_TRUE(ref) << c.name;
        const auto values = series_column(f.draws(), *ref);
        const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
        if (amplitude) {
            EXPECT_LE(*highest - *lowest, c.high) << c.name;
        } else {
            EXPECT_GE(*lowest, c.low) << c.name;
            EXPECT_LE(*highest, c.high) << c.name;
        }
    }
}
