#include "core/error.h"
#include "core/text_codec.h"
#include "formula/custom_indicators.h"
#include "formula/helper_lists.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace ternivo;
using ternivo::testing::temp_folder;

TEST(CustomIndicators, LinesSplitAtTheFirstSpace) {
    struct {
        const char* line;
        const char* formula;
        const char* name;
    } cases[] = {
        {"hz%3 和值除3余数", "hz%3", "和值除3余数"},
        {"(bai+ge)%10 百个 合 尾", "(bai+ge)%10", "百个 合 尾"},
        {"hz%3", "hz%3", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formula_of_line(c.line), c.formula) << c.line;
        EXPECT_EQ(name_of_line(c.line), c.name) << c.line;
    }
    EXPECT_EQ(custom_indicator_line("hz%3", ""), "hz%3");
    EXPECT_EQ(custom_indicator_line(" kd ", " 跨 度 "), "kd   跨 度");
}

TEST(CustomIndicators, AddModifyDeleteRewriteTheFile) {
    temp_folder folder;
    const auto file = custom_indicator_file(folder.path() / "database");
    custom_indicator_list list(file);
    list.load();
    EXPECT_TRUE(list.lines().empty());

    list.add("hz%3", "");
    list.add("kd*2", "两倍 跨度");
    EXPECT_EQ(read_file_bytes(file), "hz%3\r\nkd*2 " + utf8_to_gbk("两倍 跨度") + "\r\n");

    EXPECT_EQ(list.check_modify(std::nullopt), "请先选择你要修改的指标");
    EXPECT_EQ(list.check_modify(1), "");
    EXPECT_EQ(name_of_line(list.lines()[1]), "两倍 跨度");
    list.modify(1, "kd*3", name_of_line(list.lines()[1]));
    EXPECT_EQ(list.lines()[1], "kd*3 两倍 跨度");

    EXPECT_EQ(list.remove(std::nullopt), "请先选择你要删除的指标");
    EXPECT_EQ(list.remove(0), "");
    custom_indicator_list reread(file);
    reread.load();
    EXPECT_EQ(reread.lines(), (std::vector<std::string>{"kd*3 两倍 跨度"}));
}

TEST(CustomIndicators, FailedWriteKeepsTheListAsOnDisk) {
    temp_folder folder;
    const auto file = custom_indicator_file(folder.path() / "database");
    custom_indicator_list list(file);
    list.load();
    list.add("hz", "和");
    // A folder where the new file would be written makes every write fail, also for root.
    std::filesystem::path blocker = file;
    blocker += ".tmp~";
    std::filesystem::create_directories(blocker / "x");
    EXPECT_THROW(list.add("kd", "跨"), error);
    EXPECT_THROW(list.remove(0), error);
    EXPECT_EQ(list.lines(), (std::vector<std::string>{"hz 和"}));
    EXPECT_EQ(load_custom_indicator_lines(file), list.lines());
}

TEST(HelperLists, PagesAndKeys) {
    const auto pages = helper_pages();
    ASSERT_EQ(pages.size(), 11u);
    EXPECT_EQ(pages[0].caption, "常规");
    EXPECT_EQ(pages[0].list_name, "lb_cg");
    EXPECT_EQ(pages[0].items.size(), 19u);
    EXPECT_EQ(pages[9].caption, "其它指标");
    EXPECT_TRUE(pages[9].items.empty());
    EXPECT_EQ(pages[10].items[5].key, "max");
    EXPECT_EQ(helper_key_of_text(helper_item_text(pages[10].items[5])), "max");
    EXPECT_EQ(helper_key_of_text(helper_item_text(pages[10].items[0])), "+");
    EXPECT_EQ(pages[8].items.back().key, "jwheylzf");
}
