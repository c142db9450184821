/*
 * Checks the fixed tables behind the kill kinds: the 27 three-symbol patterns of each class family
 * in their order, the 012-road code of a draw, and the table of 13 kinds with its key lookup.
 */
#include "kill/kill_kinds.h"

#include <gtest/gtest.h>

#include <set>

using namespace ternivo;

TEST(KillKinds, PatternTables) {
    const auto& dzx = pattern_table(class_family::dzx);
    EXPECT_EQ(dzx[0], "大大大");
    EXPECT_EQ(dzx[1], "大大中");
    EXPECT_EQ(dzx[2], "大大小");
    EXPECT_EQ(dzx[3], "大中大");
    // The last symbol varies fastest, in base 3: index 5 = 0*9 + 1*3 + 2, i.e. 大, 中, 小.
    EXPECT_EQ(dzx[5], "大中小");
    EXPECT_EQ(dzx[26], "小小小");
    EXPECT_EQ(pattern_table(class_family::fgz)[0], "复复复");
    EXPECT_EQ(pattern_table(class_family::fgz)[5], "复隔中");
    EXPECT_EQ(pattern_table(class_family::fgz)[26], "中中中");
    EXPECT_EQ(pattern_table(class_family::lgc)[0], "邻邻邻");
    EXPECT_EQ(pattern_table(class_family::lgc)[26], "传传传");
    EXPECT_EQ(pattern_table(class_family::lwr)[0], "冷冷冷");
    EXPECT_EQ(pattern_table(class_family::lwr)[26], "热热热");
    // Putting the strings into a set proves the 27 dzx patterns are all distinct.
    EXPECT_EQ(std::set<std::string>(dzx.begin(), dzx.end()).size(), 27u);
}

TEST(KillKinds, RoadPatterns) {
    // Each digit becomes its remainder mod 3, read as a decimal number: 258 gives 222, 047 gives
    // 011 = 11, and 999 gives 000 = 0.
    EXPECT_EQ(road012_pattern(258), 222);
    EXPECT_EQ(road012_pattern(47), 11);
    EXPECT_EQ(road012_pattern(147), 111);
    EXPECT_EQ(road012_pattern(0), 0);
    EXPECT_EQ(road012_pattern(999), 0);
}

TEST(KillKinds, TheTable) {
    ASSERT_EQ(kill_kinds().size(), 13u);
    // Every key must lead back to its own kind, so no two kinds share a key.
    for (const kill_kind_info& k : kill_kinds())
        EXPECT_EQ(kill_kind_by_key(k.key), k.kind);
    EXPECT_EQ(info(kill_kind::l012).key, "012");
    EXPECT_EQ(info(kill_kind::zxem).formula_count, 100);
    EXPECT_EQ(info(kill_kind::kdsh).value_header, "跨度");
    EXPECT_EQ(kill_kind_by_key("nope"), std::nullopt);
}
