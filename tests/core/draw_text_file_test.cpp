#include "core/draw_text_file.h"
#include "core/error.h"
#include "core/text_codec.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace ternivo;
using ternivo::testing::table_fixture;

namespace {

void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string error_of(const std::string& text) {
    try {
        parse_draw_text(text);
    } catch (const error& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(DrawText, ParsesCrLfAndLfAndIgnoresTheRestOfALine) {
    const auto entries =
        parse_draw_text("2004001 070\r\n2004002\t557 2004-10-19 extra\n\n  2004003   986\r\n");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].qs, 2004001);
    EXPECT_EQ(entries[0].hm, 70);
    EXPECT_EQ(entries[1].hm, 557);
    EXPECT_EQ(entries[2].qs, 2004003);
    EXPECT_EQ(entries[2].line, 4);
}

TEST(DrawText, DrawNumberZeroEndsTheList) {
    EXPECT_EQ(parse_draw_text("2004001 070\n0 0\n2004002 557\n").size(), 1u);
    EXPECT_EQ(parse_draw_text("").size(), 0u);
}

TEST(DrawText, BadLinesAreReportedWithTheirNumber) {
    struct {
        const char* text;
        const char* expected_start;
    } cases[] = {
        {"2004001 070\nabc 123\n", "第 2 行"},
        {"2004001\n", "第 1 行"},
        {"2004001 070\n2004002 x\n", "第 2 行"},
        {"2004001,070\n", "第 1 行"},
        {"2004001 07x\n", "第 1 行"},
        {"2004001 070\n2004002 1000\n", "第 2 行开奖号码 1000"},
        {"2004001 -1\n", "第 1 行开奖号码 -1"},
        {"99999999999 123\n", "第 1 行期数"},
        {"12345678901234567890 123\n", "第 1 行期数 12345678901234567890 无效"},
        {"2004001 12345678901234567890\n", "第 1 行开奖号码 12345678901234567890 超出"},
        // Reserved numbers are no draws: 8888888 would vanish, 9999999 pass for a prediction.
        {"2004001 070\n8888888 123\n", "第 2 行：期数 9999999 和 8888888 由程序保留"},
        {"9999999 123\n", "第 1 行：期数 9999999 和 8888888 由程序保留"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(error_of(c.text).rfind(c.expected_start, 0), 0u) << c.text << error_of(c.text);
}

TEST(DrawText, FailedImportLeavesTheTableExactlyAsBefore) {
    table_fixture f({100, 200, 300});
    f.at(1);
    const std::vector<draw_row> before(&f.table.row(0), &f.table.row(0) + 3);
    const auto file = f.folder / "bad.txt";
    write_bytes(file, "2021001 123\r\n2021002 456\r\n2021003 12a\r\n");
    for (const auto mode : {import_mode::replace, import_mode::add}) {
        EXPECT_THROW(import_draw_file(f.table, file, mode, {}), error);
        ASSERT_EQ(f.table.row_count(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(f.table.row(i), before[i]);
        EXPECT_EQ(f.table.current().qs(), f.first_qs + 1);
    }
    // A duplicate draw number in a replacing import fails the same way.
    write_bytes(file, "2021001 123\r\n2021001 456\r\n");
    EXPECT_THROW(import_draw_file(f.table, file, import_mode::replace, {}), error);
    EXPECT_EQ(f.table.row_count(), 3u);
    // Nothing reached the file either.
    f.table.close();
    f.table.open(f.folder.path() / "database", "3dbasedata.db");
    EXPECT_EQ(f.table.row_count(), 3u);
}

TEST(DrawText, AddingImportSkipsDrawsThatExist) {
    table_fixture f({100, 200});
    const auto file = f.folder / "more.txt";
    write_bytes(file, "2020001 999\n2020002 999\n2020003 300\n2019365 050\n");
    EXPECT_EQ(import_draw_file(f.table, file, import_mode::add, {}), 2u);
    ASSERT_EQ(f.table.row_count(), 4u);
    EXPECT_EQ(f.table.row(0).qs(), 2019365);
    EXPECT_EQ(f.table.row(1).hm(), 100);
    EXPECT_EQ(f.table.row(3).hm(), 300);
    EXPECT_EQ(import_draw_file(f.table, file, import_mode::add, {}), 0u);
}

TEST(DrawText, ExportImportRoundTrip) {
    table_fixture f({5, 0, 52, 999, 486});
    const auto file = f.folder / "out.txt";
    export_draw_file(f.table, file);
    const std::string text = read_file_bytes(file);
    EXPECT_EQ(text.substr(0, 26), "2020001 005\r\n2020002 000\r\n");
    EXPECT_EQ(text.size(), 5u * 13u);

    table_fixture other;
    EXPECT_EQ(import_draw_file(other.table, file, import_mode::replace, {}), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(other.table.row(i), f.table.row(i));
}

TEST(DrawText, ReplacingImportOfAnEmptyFileEmptiesTheTable) {
    table_fixture f({5, 6});
    const auto file = f.folder / "empty.txt";
    write_bytes(file, "");
    EXPECT_EQ(import_draw_file(f.table, file, import_mode::replace, {}), 0u);
    EXPECT_TRUE(f.table.is_empty());
}

TEST(DrawText, AHugeFileIsRefusedBeforeReadingAndImportsNothing) {
    table_fixture f({5, 6});
    const auto huge = f.folder / "huge.txt";
    write_bytes(huge, "2021001 123\r\n");
    std::filesystem::resize_file(huge, file_size_limit + 1); // sparse: costs no disk space
    try {
        import_draw_file(f.table, huge, import_mode::replace, {});
        ADD_FAILURE() << "imported";
    } catch (const error& e) {
        EXPECT_EQ(std::string(e.what()), file_too_large_message(huge, file_size_limit));
    }
    EXPECT_EQ(f.table.row_count(), 2u);
}

TEST(DrawText, MissingImportFileIsAnError) {
    table_fixture f({5});
    EXPECT_THROW(import_draw_file(f.table, f.folder / "absent.txt", import_mode::add, {}), error);
    EXPECT_EQ(f.table.row_count(), 1u);
}

TEST(DemoDraws, FillsAnEmptyTableReproduciblyAndRefusesAFullOne) {
    table_fixture a, b;
    EXPECT_EQ(fill_demo_draws(a.table, 400, 7, {}), 400u);
    fill_demo_draws(b.table, 400, 7, {});
    EXPECT_EQ(a.table.row(0).qs(), 2004001);
    EXPECT_EQ(a.table.row(357).qs(), 2004358);
    EXPECT_EQ(a.table.row(358).qs(), 2005001);
    for (std::size_t i = 0; i < 400; ++i)
        EXPECT_EQ(a.table.row(i), b.table.row(i));
    EXPECT_THROW(fill_demo_draws(a.table, 10, 7, {}), error);
    EXPECT_EQ(a.table.row_count(), 400u);
}
