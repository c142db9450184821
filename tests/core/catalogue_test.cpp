/*
 * Checks the indicator catalogue: its 217 entries have distinct keys that resolve_key accepts and
 * ranges with low at most high, sampled entries carry the expected label and range, and keys
 * catalogue_entry lacks may still resolve through resolve_key.
 */
#include "core/catalogue.h"
#include "core/indicators.h"

#include <gtest/gtest.h>

#include <set>

using namespace ternivo;

TEST(Catalogue, HoldsTwoHundredSeventeenDistinctKeysThatAllResolve) {
    const auto items = catalogue();
    EXPECT_EQ(items.size(), 217u);
    std::set<std::string> keys;
    for (const auto& item : items) {
        // insert().second is false when the key is already in the set, which flags a duplicate.
        EXPECT_TRUE(keys.insert(item.key).second) << "duplicate " << item.key;
        EXPECT_TRUE(resolve_key(item.key)) << item.key << " would fall back to the sum";
        EXPECT_LE(item.low, item.high) << item.key;
    }
}

TEST(Catalogue, SpotChecks) {
    // Labels are compared byte for byte, including the type legends in parentheses.
    struct {
        const char* key;
        const char* label;
        int low, high;
    } cases[] = {
        {"acyl", "AC值遗漏值", 1, 20},
        {"ac", "AC值", 1, 3},
        {"hm", "开奖号", 0, 999},
        {"hmyl", "开奖号遗漏值", 0, 2000},
        {"gezf", "个位值振幅", 0, 27},
        {"hwzf", "合值振幅", 0, 18},
        {"baishiheyl", "百位十位和遗漏值", 0, 100},
        {"baigeheylzf", "百位个位和遗漏振幅", 0, 100},
        {"shigehezf", "十位个位和值振幅", 0, 18},
        {"zdmzjmheyl", "最大码中间码和遗漏", 0, 150},
        {"zjmzxmhezf", "中间码最小码和振幅", 0, 18},
        {"dxylhzzf", "单选遗漏和值振幅", 0, 100},
        {"zxylhz", "组选遗漏和值", 0, 50},
        {"baiweilgc", "百位邻孤传(1=邻，2=孤，3=传)", 1, 3},
        {"gewei012l", "个位012路(1=0路，2=1路，3=2路)", 1, 3},
        {"fgzgmgs", "复隔中隔码个数", 0, 3},
        {"dzxzsgs", "大中小中数个数", 0, 3},
        {"012l2lgs", "2路个数", 0, 3},
        {"lgczt",
         "组选邻孤传类型走势(1=三传,2=一孤二传,3=二孤一传,4=三孤,5=一邻二传,6=一邻一传一孤,7=一邻二孤,8="
         "二邻一传,9=二邻一孤,10=三邻)",
         1, 10},
        {"012lzt",
         "组选012路类型走势(1=三个2路,2=一个1路二个2路,3=二个1路一个2路,4=三个1路,5=一个0路二个2路,6="
         "一个0路一个2路一个1路,7=一个0路二个1路,8=二个0路一个2路,9=二个0路一个1路,10=三个0路)",
         1, 10},
        {"lwrtz", "单选冷温热类型走势(1~27所分别代表的类型详见帮助文件)", 1, 27},
    };
    for (const auto& c : cases) {
        const auto entry = catalogue_entry(c.key);
        // ASSERT ends the test here because entry is dereferenced below.
        ASSERT_TRUE(entry) << c.key;
        EXPECT_EQ(entry->label, c.label) << c.key;
        EXPECT_EQ(entry->low, c.low) << c.key;
        EXPECT_EQ(entry->high, c.high) << c.key;
    }
}

TEST(Catalogue, EntriesItDoesNotHold) {
    // "HM" is refused while "hm" is held, so lookup is case-sensitive.
    for (const char* key : {"aczf", "lhgszf", "yczzf", "shigeczzf", "zdmzjmheylzf", "dxylhzyl", "zxylhzylzf",
                            "lgcztyl", "HM", "test"}) {
        EXPECT_FALSE(catalogue_entry(key)) << key;
    }
    // They still have values of their own through the key lookup.
    EXPECT_TRUE(resolve_key("shigeczzf"));
    EXPECT_TRUE(resolve_key("lgcztyl"));
}
