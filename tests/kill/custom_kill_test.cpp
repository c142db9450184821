/*
 * Tests loading and saving custom kill files. One record is an indicator line, the range start and
 * end, and 2000 formula lines, read as 20 schemes of 100 formulas and stored as GBK text. When a
 * file holds several records, the last one is loaded, but every record is checked. A file that
 * fails to load is refused with its path and the 1-based line at fault, and a later save through
 * the same handle throws and leaves the bytes untouched. Also covered: seeding new kills from
 * settings, refusing bad settings, and the list of system indicator items.
 */
#include "kill/custom_kill.h"

#include "core/error.h"
#include "core/text_codec.h"
#include "formula/formula_engine.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace ternivo;
using ternivo::testing::temp_folder;

namespace {

// Pads to 2003 lines, so the result is one full record whose formulas are all empty.
std::vector<std::string> scs_lines(const std::string& indicator, const std::string& from,
                                   const std::string& to) {
    std::vector<std::string> lines{indicator, from, to};
    lines.resize(2003);
    return lines;
}

} // namespace

TEST(CustomKill, FileRoundTripAndTheLineOfAFormula) {
    temp_folder folder;
    const auto file = folder / "sum.scs";
    // The spaces around 0 are dropped on reading, so the save writes plain 0.
    std::vector<std::string> lines = scs_lines("hz", " 0 ", "27");
    lines[3] = "[-1]hz";
    write_gbk_lines(file, lines);
    rewritable_text_file scs(file);
    custom_kill kill = load_custom_kill(scs);
    EXPECT_EQ(kill.indicator.text, "hz");
    EXPECT_EQ(kill.indicator.from, 0);
    EXPECT_EQ(kill.indicator.to, 27);
    EXPECT_EQ(kill.schemes.formula(1, 1), "[-1]hz");
    EXPECT_EQ(kill.schemes.formula(20, 100), "");

    kill.schemes.set_formula(2, 5, "(hz+5)%28");
    save_custom_kill(scs, kill);
    const std::vector<std::string> saved = read_gbk_lines(file);
    ASSERT_EQ(saved.size(), 2003u);
    EXPECT_EQ(saved[1], "0");
    EXPECT_EQ(saved[108 - 1], "(hz+5)%28");
    EXPECT_EQ(load_custom_kill(scs).schemes, kill.schemes);
}

TEST(CustomKill, ShortLongAndBadFiles) {
    temp_folder folder;
    const auto file = folder / "k.scs";
    rewritable_text_file scs(file);

    // A file cut after one formula still loads, and the formulas it lacks read as empty.
    write_gbk_lines(file, {"kd", "0", "9", "[-1]kd"});
    custom_kill shortened = load_custom_kill(scs);
    EXPECT_EQ(shortened.schemes.formula(1, 1), "[-1]kd");
    EXPECT_EQ(shortened.schemes.formula(1, 2), "");

    // Two records: the last wins.
    std::vector<std::string> two = scs_lines("kd", "0", "9");
    const std::vector<std::string> second = scs_lines("hw", "1", "8");
    two.insert(two.end(), second.begin(), second.end());
    // Index 2003 + 3 is the first formula line of the second record.
    two[2003 + 3] = "[-2]hw";
    write_gbk_lines(file, two);
    const custom_kill last = load_custom_kill(scs);
    EXPECT_EQ(last.indicator.text, "hw");
    EXPECT_EQ(last.indicator.from, 1);
    EXPECT_EQ(last.schemes.formula(1, 1), "[-2]hw");

    // A range that is no number: refused with the file and line named, and never written.
    write_gbk_lines(file, {"kd", "0", "nine"});
    try {
        load_custom_kill(scs);
        FAIL() << "a bad range was read";
    } catch (const error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find("第3行"), std::string::npos) << message;
    }
    // The failed load leaves the handle refusing saves, and the file keeps its three lines.
    EXPECT_THROW(save_custom_kill(scs, last), error);
    EXPECT_EQ(read_gbk_lines(file).size(), 3u);
}

// A file that cannot serve as a custom kill is refused at load with the line that is missing or
// bad, and is never written.
TEST(CustomKill, FilesAreRefusedWithTheLineThatIsMissingOrBad) {
    std::vector<std::string> second_bad = scs_lines("hz", "0", "27");
    const std::vector<std::string> bad_record = scs_lines("hz+", "0", "9");
    second_bad.insert(second_bad.end(), bad_record.begin(), bad_record.end());
    std::vector<std::string> cut_second = scs_lines("hz", "0", "27");
    cut_second.push_back("kd");
    // One character over the formula length limit.
    const std::string too_long(formula_length_limit + 1, '1');
    const struct {
        const char* what;
        std::vector<std::string> lines;
        const char* reason; // after the file name
    } cases[] = {
        {"empty", {}, "第2行缺少取值范围起点"},
        {"indicator only", {"hz"}, "第2行缺少取值范围起点"},
        {"no range end", {"hz", "0"}, "第3行缺少取值范围终点"},
        {"blank range start", {"hz", " ", "9"}, "第2行的取值范围起点“”不是整数"},
        {"second record cut short", cut_second, "第2005行缺少取值范围起点"},
        {"indicator fails its check",
         {"hz+", "0", "27"},
         "第1行的指标公式“hz+”有误：运算符号后只能接指标或数据或括号"},
        {"empty indicator", {"", "0", "27"}, "第1行的指标公式“”有误：你还未输入公式"},
        {"indicator with a blank", {"hz ", "0", "27"}, "第1行的指标公式“hz ”有误：不能有空格"},
        {"bad indicator of the last record", second_bad,
         "第2004行的指标公式“hz+”有误：运算符号后只能接指标或数据或括号"},
        {"indicator too long", {too_long, "0", "27"}, "有误：公式太长（超过64 KiB），请缩短公式"},
        {"indicator that is no key", {"zzz", "0", "27"}, "第1行的指标公式“zzz”中的“zzz”不是指标名"},
    };
    for (const auto& c : cases) {
        temp_folder folder;
        const auto file = folder / "k.scs";
        write_gbk_lines(file, c.lines);
        const std::string before = read_file_bytes(file);
        rewritable_text_file scs(file);
        try {
            load_custom_kill(scs);
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const error& e) {
            const std::string message = e.what();
            // Every message starts with the same prefix, the file path and a space, and ends with
            // the case's reason.
            EXPECT_EQ(message.find("自定义杀号文件 " + file.string() + " "), 0u) << c.what << ": " << message;
            EXPECT_TRUE(message.ends_with(c.reason)) << c.what << ": " << message;
        }
        // Even a valid new kill cannot be saved after a refused load, and the file bytes compare
        // equal to those written before.
        EXPECT_THROW(save_custom_kill(scs, new_custom_kill({"hz", true, 0, 27})), error) << c.what;
        EXPECT_EQ(read_file_bytes(file), before) << c.what;
    }
}

TEST(CustomKill, NewFilesAreSeededWithTheIndicatorTenDrawsBack) {
    const custom_kill key = new_custom_kill({"hz", true, 0, 27});
    EXPECT_EQ(key.indicator.text, "hz");
    EXPECT_EQ(key.indicator.to, 27);
    // Seeding fills formulas 1 to 10 of scheme 1 with the indicator 1 to 10 draws back. All other
    // lines stay empty, so exactly ten lines are filled.
    EXPECT_EQ(key.schemes.formula(1, 1), "[-1]hz");
    EXPECT_EQ(key.schemes.formula(1, 10), "[-10]hz");
    EXPECT_EQ(key.schemes.formula(1, 11), "");
    EXPECT_EQ(key.schemes.formula(2, 1), "");
    std::size_t filled = 0;
    for (const std::string& line : key.schemes.lines())
        filled += !line.empty();
    EXPECT_EQ(filled, 10u);

    // With the flag false the text is treated as a formula. Each key in it gets the draw offset,
    // and the whole is wrapped in parentheses.
    const custom_kill formula = new_custom_kill({"(bai+ge)%10", false, 0, 9});
    EXPECT_EQ(formula.schemes.formula(1, 1), "(([-1]bai+[-1]ge)%10)");
    EXPECT_EQ(formula.schemes.formula(1, 3), "(([-3]bai+[-3]ge)%10)");

    struct {
        custom_kill_settings settings;
        const char* refusal;
    } refused[] = {
        {{"", true, 0, 9}, "请选择要杀号的指标"},
        {{" ", false, 0, 9}, "请输入要杀号的指标公式"},
        {{"hz+", false, 0, 9}, "指标公式有误：运算符号后只能接指标或数据或括号"},
        {{"012ltz", true, 0, 9}, "指标012ltz以数字开头，公式中不能引用，请选择其他指标或改用用户自定义指标"},
        {{"hz", true, 9, 0}, "指标取值范围的起点不能大于终点"},
    };
    for (const auto& r : refused) {
        // The check returns the refusal text, and new_custom_kill throws for the same settings.
        EXPECT_EQ(check_custom_kill_settings(r.settings), std::optional<std::string>(r.refusal));
        EXPECT_THROW(new_custom_kill(r.settings), error);
    }
}

TEST(CustomKill, SystemIndicatorItems) {
    const std::vector<std::string> items = system_indicator_items();
    ASSERT_GT(items.size(), 150u);
    // An item is the key padded to a column, followed by its description. key_of_indicator_item
    // returns the leading key.
    EXPECT_EQ(items[0], "hm                 开奖号码");
    EXPECT_EQ(key_of_indicator_item(items[0]), "hm");
    EXPECT_EQ(key_of_indicator_item(items[1]), "bai");
    for (const std::string& item : items) {
        const std::string key = key_of_indicator_item(item);
        EXPECT_NE(key, "") << item;
        EXPECT_NE(key, "+") << item;
        EXPECT_NE(key, "max") << item;
    }
}
