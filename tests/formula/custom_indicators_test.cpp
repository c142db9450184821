/*
 * Tests the custom indicator list and the helper pages of formula keys. Each line of the list
 * holds a formula and an optional name, split at the first space. The list is loaded from its
 * file, and add, modify and remove write the file again as GBK with a CRLF after each line. The
 * tests also check that a change either succeeds or leaves both lines() and the file bytes as they
 * were, whether the write fails or the file holds a line that cannot be read. Once that line is
 * mended, the next change takes in every line on disk before applying itself.
 */
#include "core/error.h"
#include "core/text_codec.h"
#include "formula/custom_indicators.h"
#include "formula/helper_lists.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using namespace ternivo;
using ternivo::testing::temp_folder;

// Only the first space splits: in the second case the name keeps its inner spaces. A line with no
// space is all formula with an empty name, and an empty line gives two empty parts.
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
    // An empty name writes no trailing space after the formula.
    EXPECT_EQ(custom_indicator_line("hz%3", ""), "hz%3");
    // The two parts are joined by one space and only the ends of the whole line are trimmed, so
    // inner spaces stay: " kd " + " " + " 跨 度 " trims to "kd   跨 度".
    EXPECT_EQ(custom_indicator_line(" kd ", " 跨 度 "), "kd   跨 度");
}

TEST(CustomIndicators, AddModifyDeleteRewriteTheFile) {
    temp_folder folder;
    // The database folder does not exist yet, and loading the list's missing file gives an empty
    // list rather than an error.
    const auto file = custom_indicator_file(folder.path() / "database");
    custom_indicator_list list(file);
    list.load();
    EXPECT_TRUE(list.lines().empty());

    list.add("hz%3", "");
    list.add("kd*2", "两倍 跨度");
    // Lines stay UTF-8 in memory, but the file holds GBK bytes with a CRLF after every line, the
    // last one included.
    EXPECT_EQ(read_file_bytes(file), "hz%3\r\nkd*2 " + utf8_to_gbk("两倍 跨度") + "\r\n");

    // check_modify and remove return a message when no row is chosen and an empty string when the
    // index is accepted.
    EXPECT_EQ(list.check_modify(std::nullopt), "请先选择你要修改的指标");
    EXPECT_EQ(list.check_modify(1), "");
    EXPECT_EQ(name_of_line(list.lines()[1]), "两倍 跨度");
    // The name read back from the line is passed unchanged, so only the formula part is replaced.
    list.modify(1, "kd*3", name_of_line(list.lines()[1]));
    EXPECT_EQ(list.lines()[1], "kd*3 两倍 跨度");

    EXPECT_EQ(list.remove(std::nullopt), "请先选择你要删除的指标");
    EXPECT_EQ(list.remove(0), "");
    // A second list loaded from the same file shows that remove wrote the file and did not only
    // change memory.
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
    // Every write fails, also for root, while the file stays readable: Windows does not replace a
    // read-only file; elsewhere the file is made a link, which no write follows.
#ifdef _WIN32
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
#else
    // Off Windows, the file is moved aside and replaced by a symlink to it, so reads still reach
    // its content while writes fail.
    std::filesystem::path real = file;
    real += ".real";
    std::filesystem::rename(file, real);
    std::filesystem::create_symlink(real, file);
#endif
    // Both changes must throw, and neither may alter lines(): the list keeps exactly what the file
    // holds.
    EXPECT_THROW(list.add("kd", "跨"), error);
    EXPECT_THROW(list.remove(0), error);
    EXPECT_EQ(list.lines(), (std::vector<std::string>{"hz 和"}));
    // load_custom_indicator_lines reads the file on its own and must agree with the list.
    EXPECT_EQ(load_custom_indicator_lines(file), list.lines());
}

TEST(CustomIndicators, AFileWithABadLineIsNeverRewrittenUntilMended) {
    temp_folder folder;
    const auto file = custom_indicator_file(folder.path() / "database");
    std::filesystem::create_directories(file.parent_path());
    // The first three lines are valid GBK; the fourth ends in two 0xFF bytes, which make load
    // throw.
    const std::string bad = utf8_to_gbk("hz%3 和值余数\r\nkd 跨度\r\nac AC值\r\n") + "id \xFF\xFF\r\n";
    {
        std::ofstream out(file, std::ios::binary);
        out << bad;
    }
    custom_indicator_list list(file);
    EXPECT_THROW(list.load(), error);
    // A failed load leaves the list empty; it does not keep the three lines read before the fault.
    EXPECT_TRUE(list.lines().empty());

    const auto expect_refused = [&](const char* what, const std::function<void()>& change) {
        try {
            change();
            ADD_FAILURE() << what << " went through";
        } catch (const error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << what << ": " << message;
            EXPECT_NE(message.find("第 4 行"), std::string::npos) << what << ": " << message;
        }
        EXPECT_EQ(read_file_bytes(file), bad) << what;
    };
    expect_refused("add", [&] { list.add("hz", "和"); });
    expect_refused("delete", [&] { list.remove(0); });
    // Even check_modify, which writes nothing, reads the file again and is refused.
    expect_refused("modify check", [&] { list.check_modify(0); });
    expect_refused("modify", [&] { list.modify(0, "hz", "和"); });

    // Once the line is mended, the next change takes in the whole file.
    {
        std::ofstream out(file, std::ios::binary);
        out << utf8_to_gbk("hz%3 和值余数\r\nkd 跨度\r\nac AC值\r\nid ID值\r\n");
    }
    // The list is still empty in memory, yet add reads the mended file first, so the four lines on
    // disk come before the new one.
    list.add("sd", "散度");
    EXPECT_EQ(load_custom_indicator_lines(file),
              (std::vector<std::string>{"hz%3 和值余数", "kd 跨度", "ac AC值", "id ID值", "sd 散度"}));
}

TEST(HelperLists, PagesAndKeys) {
    const auto pages = helper_pages();
    // Eleven pages: page 0 has 19 items and page 9 has none.
    ASSERT_EQ(pages.size(), 11u);
    EXPECT_EQ(pages[0].caption, "常规");
    EXPECT_EQ(pages[0].list_name, "lb_cg");
    EXPECT_EQ(pages[0].items.size(), 19u);
    EXPECT_EQ(pages[9].caption, "其它指标");
    EXPECT_TRUE(pages[9].items.empty());
    EXPECT_EQ(pages[10].items[5].key, "max");
    // helper_item_text gives the shown text of an item and helper_key_of_text takes the key back
    // out of it, so the round trip returns "max" for item 5 and "+" for item 0.
    EXPECT_EQ(helper_key_of_text(helper_item_text(pages[10].items[5])), "max");
    EXPECT_EQ(helper_key_of_text(helper_item_text(pages[10].items[0])), "+");
    EXPECT_EQ(pages[8].items.back().key, "jwheylzf");
}
