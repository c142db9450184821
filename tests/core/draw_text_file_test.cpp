/*
 * Exercises the draw-text reader and the import and export routines built on it, mostly with small
 * texts held in memory or files written into a table_fixture's folder. read_draw_text parses a
 * whole text into draw_file_contents: the entries, the detected format and a note on unread lines.
 * draw_text_parser does the same from pieces fed in order and then finished once. import_draw_file
 * reads a file and merges its entries into a table in add or replace mode. Errors surface as
 * ternivo::error with line-numbered messages, and a failed import must leave the table and its
 * stored file as they were.
 */
#include "core/draw_text_file.h"
#include "core/error.h"
#include "core/text_codec.h"
#include "support/sparse_file.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace ternivo;
using ternivo::testing::set_file_size;
using ternivo::testing::table_fixture;

namespace {

// Binary mode keeps CR LF pairs and raw bytes as given; the stream closes and flushes when it
// leaves scope, so the file is complete before the caller reads it.
void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Keeps only the parsed entries; a bad text throws exactly as read_draw_text does.
std::vector<draw_entry> entries_of(std::string_view text) {
    return read_draw_text(text).entries;
}

// Returns the message of the error read_draw_text throws, or an empty string when the text parses,
// so a passing text never matches a non-empty expected prefix.
std::string error_of(const std::string& text) {
    try {
        read_draw_text(text);
    } catch (const error& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(DrawText, ParsesCrLfAndLfAndIgnoresTheRestOfALine) {
    const auto entries = entries_of("2004001 070\r\n2004002\t557 2004-10-19 extra\n\n  2004003   986\r\n");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].qs, 2004001);
    EXPECT_EQ(entries[0].hm, 70);
    EXPECT_EQ(entries[1].hm, 557);
    EXPECT_EQ(entries[2].qs, 2004003);
    EXPECT_EQ(entries[2].line, 4);
}

// The draw after the 0 line is not taken, and an empty text gives no entries rather than an error.
TEST(DrawText, DrawNumberZeroEndsTheList) {
    EXPECT_EQ(entries_of("2004001 070\n0 0\n2004002 557\n").size(), 1u);
    EXPECT_EQ(entries_of("").size(), 0u);
}

// Each case pairs a text with the start of the message it must fail with, so a case may check only
// the line number or the whole message.
TEST(DrawText, BadLinesAreReportedWithTheirNumber) {
    struct {
        const char* text;
        const char* expected_start;
    } cases[] = {
        {"2004001 070\nabc 123\n", "第 2 行"},
        {"2004001\n", "第 1 行"},
        {"2004001 070\n2004002 x\n", "第 2 行"},
        {"2004001;070;5\n", "第 1 行"},
        // A draw number 0 ends the list only on a line of the right form: these are no draw files.
        {"0,2026225,123\n1,2026226,456\n", "第 1 行"},
        {"0abc\n2004001 070\n", "第 1 行"},
        {"0\n", "第 1 行"},
        // Lines that break the format the first line set.
        {"2026224 9 1 2\n2026225 345\n", "第 2 行与文件的格式不符（期号 百位 十位 个位（空格分隔））"},
        {"2026224 912\n2026225 3 4 5\n", "第 2 行与文件的格式不符（期号 开奖号码（空格分隔））"},
        {"2026224,912\n2026225,3,4,5\n", "第 2 行与文件的格式不符"},
        {"期号,开奖号码\n2026224,912\n2026225 345\n", "第 3 行与文件的格式不符"},
        {"2026224 912\n26225 345\n", "第 2 行的期号 26225 与前面各行的位数不同（应为 7 位）"},
        {"期号,日期\n2026224,2026-08-22\n", "第 1 行的表头中没有开奖号码列"},
        {"开奖号码,百位\n912,9\n", "第 1 行的表头中没有期号列"},
        {"期号,开奖号码\n2026224,91\n2026225,1234\n", "第 3 行开奖号码 1234 无效"},
        {"期号,百位,十位,个位\n2026224,9,12,2\n", "第 2 行的数字 12 不是一位数"},
        {"2026224 912\n\xC6\xDA\xBA\xC5\n", "第 2 行"},
        {"\xEF\xBB\xBF"
         "2026224 912\n\xC6\xDA\n",
         "第 2 行的文字不是有效的 UTF-8 编码"},
        {"2004001 07x\n", "第 1 行"},
        {"2004001 070\n2004002 1000\n", "第 2 行开奖号码 1000"},
        {"2004001 -1\n", "第 1 行格式错误"},
        {"99999999999 123\n", "第 1 行期数"},
        {"12345678901234567890 123\n", "第 1 行期数 12345678901234567890 无效"},
        {"2004001 12345678901234567890\n", "第 1 行开奖号码 12345678901234567890 超出"},
        // Reserved numbers are no draws: 8888888 would vanish, 9999999 pass for a prediction.
        {"2004001 070\n8888888 123\n", "第 2 行：期数 9999999 和 8888888 由程序保留"},
        {"9999999 123\n", "第 1 行：期数 9999999 和 8888888 由程序保留"},
    };
    // rfind with position 0 finds the prefix only at the start, so the check holds exactly when
    // the message begins with expected_start; the text and the message are printed on failure.
    for (const auto& c : cases)
        EXPECT_EQ(error_of(c.text).rfind(c.expected_start, 0), 0u) << c.text << error_of(c.text);
}

// Lines whose fields make more than one draw number and one three-digit number (or three digits)
// would store another number than the file holds: each stops at its line.
TEST(DrawText, FieldsThatDoNotMakeOneDrawAreRefusedAtTheirLine) {
    // Each case must fail at the named line, because its fields would not give one draw number and
    // one number between 000 and 999.
    const struct {
        const char* text;
        const char* expected_start;
    } cases[] = {
        {"期号,开奖号码\r\n2026225,9,1,2\r\n", "第 2 行有 4 个字段，多于表头的 2 个"},
        {"期号 开奖号码\n2026225 9 1 2\n", "第 2 行有 4 个字段，多于表头的 2 个"},
        {"期号,开奖日期,开奖号码\r\n2026225,2026-08-23,9,1,2\r\n", "第 2 行有 5 个字段，多于表头的 3 个"},
        {"issue draw\n2026225 912\n2026226 0 7 0\n", "第 3 行有 4 个字段"},
        {"2026225 9 1-2\n", "第 1 行与文件的格式不符"},
        {"2026225 912\n2026226 0 7,0\n", "第 2 行与文件的格式不符"},
        {"2026225 -0\n", "第 1 行格式错误"},
        {"+2026225 912\n", "第 1 行格式错误"},
        {"2026225 0912\n", "第 1 行开奖号码 0912 超出 000～999 的范围"},
        {"2026225 9 1 2 5\n", "第 1 行与文件的格式不符"},
        {"2026225 12 3\n", "第 1 行与文件的格式不符"},
    };
    // The same starts-with check; the arrow separates the text from its message in the failure
    // output.
    for (const auto& c : cases)
        EXPECT_EQ(error_of(c.text).rfind(c.expected_start, 0), 0u) << c.text << " -> " << error_of(c.text);
    // What stays readable: trailing empty cells, a date after a whole number, the rest of a line.
    EXPECT_EQ(entries_of("期号,开奖号码,销售额\r\n2026225,912,\r\n2026226,070\r\n").size(), 2u);
    // A whole number followed by a date still reads, and two digits such as 70 are accepted as the
    // number 70.
    EXPECT_EQ(entries_of("2026225 912 2026-08-23\n2026226 70 2026-08-24\n")[1].hm, 70);
    // After a whole three-digit number, further fields such as 12 3 are ignored, although 12 3
    // alone was refused above.
    EXPECT_EQ(entries_of("2026225 912 12 3\n")[0].hm, 912);
}

// The same draw number given two different numbers fails in both modes; the message names the draw
// and the later line with its number, and the table keeps its two rows.
TEST(DrawText, ADrawListedTwiceWithAnotherNumberIsRefusedNamingIt) {
    table_fixture f({100, 200});
    const auto file = f.folder / "twice.txt";
    write_bytes(file, "2026225 912\n2026226 070\n2026225 913\n");
    // Both modes must refuse before changing anything, so the row count is checked after each.
    for (const auto mode : {import_mode::add, import_mode::replace}) {
        try {
            import_draw_file(f.table, file, mode, {});
            ADD_FAILURE() << "imported";
        } catch (const error& e) {
            EXPECT_NE(std::string(e.what()).find("第 2026225 期在文件中出现两次"), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find("第 3 行是 913"), std::string::npos) << e.what();
        }
        EXPECT_EQ(f.table.row_count(), 2u);
    }
    // The same number twice is taken once.
    write_bytes(file, "2026225 912\n2026225 912\n");
    EXPECT_EQ(import_draw_file(f.table, file, import_mode::add, {}), 1u);
    EXPECT_EQ(f.table.row_count(), 3u);
}

TEST(DrawText, LinesAfterTheEndLineAreCounted) {
    const auto contents = read_draw_text("2004001 070\r\n0 0 end\r\n2004002 557\r\n\r\n2004003 986");
    EXPECT_EQ(contents.entries.size(), 1u);
    EXPECT_EQ(contents.unread_note(), "第 2 行的期号 0 结束了开奖数据，其后 2 行没有读入");
    EXPECT_EQ(read_draw_text("2004001 070\n0 0\n\n").unread_note(), "");
}

// Draws in any order land where a full refresh would put them, and a descending file is read in
// one merge: every row is right after it.
TEST(DrawText, DrawsInAnyOrderGiveTheRowsOfAnOrderedImport) {
    // ordered takes all 400 draws in one ascending import and is the reference for the shuffled
    // imports.
    table_fixture ordered, shuffled;
    std::vector<draw_entry> entries;
    for (int k = 0; k < 400; ++k)
        entries.push_back({2004001 + k, (k * 379 + 11) % 1000, k + 1});
    import_draws(ordered.table, entries, import_mode::add, {});
    std::vector<draw_entry> reversed(entries.rbegin(), entries.rend());
    // Half of them first, the rest in two later imports that land among and before them.
    import_draws(shuffled.table, {reversed.begin(), reversed.begin() + 200}, import_mode::add, {});
    // reversed[300..400) are the 100 oldest, which land before every row already stored.
    import_draws(shuffled.table, {reversed.begin() + 300, reversed.end()}, import_mode::add, {});
    // The full list then adds only reversed[200..300), which fall between the earlier batches; the
    // other 300 already exist and are skipped.
    import_draws(shuffled.table, reversed, import_mode::add, {});
    ASSERT_EQ(shuffled.table.row_count(), 400u);
    for (std::size_t i = 0; i < 400; ++i)
        EXPECT_EQ(shuffled.table.row(i), ordered.table.row(i)) << i;
    // A full refresh of the reference must change nothing, so the shuffled rows still match it
    // afterwards.
    refresh_all_computed_fields(ordered.table, {});
    for (std::size_t i = 0; i < 400; ++i)
        EXPECT_EQ(shuffled.table.row(i), ordered.table.row(i)) << i;
    // The file holds the same rows.
    shuffled.table.close();
    // Reopening reads the rows back from the database file, so the comparison also covers what was
    // written there.
    shuffled.table.open(shuffled.folder.path() / "database", "3dbasedata.db");
    for (std::size_t i = 0; i < 400; ++i)
        EXPECT_EQ(shuffled.table.row(i), ordered.table.row(i)) << i;
}

TEST(DrawText, FailedImportLeavesTheTableExactlyAsBefore) {
    table_fixture f({100, 200, 300});
    // Puts the cursor on row 1 so the test can check that a failed import keeps the current row as
    // well.
    f.at(1);
    // Copies the three rows as a pointer range, which needs row(0) to row(2) to lie next to each
    // other.
    const std::vector<draw_row> before(&f.table.row(0), &f.table.row(0) + 3);
    const auto file = f.folder / "bad.txt";
    // The bad line is the third, after two valid ones, so the failure happens partway through the
    // file.
    write_bytes(file, "2021001 123\r\n2021002 456\r\n2021003 12a\r\n");
    for (const auto mode : {import_mode::replace, import_mode::add}) {
        EXPECT_THROW(import_draw_file(f.table, file, mode, {}), error);
        ASSERT_EQ(f.table.row_count(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(f.table.row(i), before[i]);
        // The current row is still the one at(1) chose, whose draw number is first_qs + 1.
        EXPECT_EQ(f.table.current().qs(), f.first_qs + 1);
    }
    // A duplicate draw number in a replacing import fails the same way.
    write_bytes(file, "2021001 123\r\n2021001 456\r\n");
    EXPECT_THROW(import_draw_file(f.table, file, import_mode::replace, {}), error);
    EXPECT_EQ(f.table.row_count(), 3u);
    // Nothing reached the file either.
    f.table.close();
    // Reopening shows the stored file also still holds three rows.
    f.table.open(f.folder.path() / "database", "3dbasedata.db");
    EXPECT_EQ(f.table.row_count(), 3u);
}

TEST(DrawText, AddingImportSkipsDrawsThatExist) {
    table_fixture f({100, 200});
    const auto file = f.folder / "more.txt";
    // The fixture's rows start at 2020001, so 2020001 and 2020002 with 999 are skipped and only
    // 2020003 and 2019365 are added.
    write_bytes(file, "2020001 999\n2020002 999\n2020003 300\n2019365 050\n");
    EXPECT_EQ(import_draw_file(f.table, file, import_mode::add, {}), 2u);
    ASSERT_EQ(f.table.row_count(), 4u);
    // The older draw 2019365 is placed before the fixture's rows, which keep their numbers (row 1
    // still 100).
    EXPECT_EQ(f.table.row(0).qs(), 2019365);
    EXPECT_EQ(f.table.row(1).hm(), 100);
    EXPECT_EQ(f.table.row(3).hm(), 300);
    // The same file again adds nothing.
    EXPECT_EQ(import_draw_file(f.table, file, import_mode::add, {}), 0u);
    // The rows after the older draw put in first follow it: their stored fields are those a full
    // refresh gives.
    const std::vector<draw_row> imported(f.table.rows().begin(), f.table.rows().end());
    refresh_all_computed_fields(f.table, {});
    for (std::size_t i = 0; i < imported.size(); ++i)
        EXPECT_EQ(imported[i], f.table.row(i)) << i;
}

TEST(DrawText, ExportImportRoundTrip) {
    table_fixture f({5, 0, 52, 999, 486});
    const auto file = f.folder / "out.txt";
    export_draw_file(f.table, file);
    const std::string text = read_file_bytes(file);
    // Each line is the draw number, a space, the number as three digits and CR LF: 7 + 1 + 3 + 2 =
    // 13 bytes, so 5 becomes 005 and five rows make 65 bytes.
    EXPECT_EQ(text.substr(0, 26), "2020001 005\r\n2020002 000\r\n");
    EXPECT_EQ(text.size(), 5u * 13u);

    table_fixture other;
    // Replacing into an empty table gives back all five rows unchanged.
    EXPECT_EQ(import_draw_file(other.table, file, import_mode::replace, {}), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(other.table.row(i), f.table.row(i));
}

TEST(DrawText, ReplacingImportOfAFileWithoutDrawsIsRefusedUnlessAllowed) {
    table_fixture f({5, 6});
    const auto file = f.folder / "empty.txt";
    // An empty text, blank lines only and a text that ends at once with 0 0 all hold no draws.
    for (const char* text : {"", " \r\n\r\n", "0 0\r\n2021001 123\r\n"}) {
        write_bytes(file, text);
        try {
            import_draw_file(f.table, file, import_mode::replace, {});
            ADD_FAILURE() << "imported " << text;
        } catch (const error& e) {
            // Replace refuses them with empty_replace_message and keeps both rows, while add just
            // reports 0.
            EXPECT_EQ(std::string(e.what()), empty_replace_message());
        }
        EXPECT_EQ(f.table.row_count(), 2u);
        EXPECT_EQ(import_draw_file(f.table, file, import_mode::add, {}), 0u);
    }
    // With empty_replace::allow the file, still holding the 0 0 text, replaces the table with
    // nothing and leaves it empty.
    EXPECT_EQ(import_draw_file(f.table, file, import_mode::replace, {}, empty_replace::allow), 0u);
    EXPECT_TRUE(f.table.is_empty());
}

TEST(DrawText, EveryFormatReadsTheSameDraws) {
    // Every case must give these pairs, so five-digit draw numbers such as 04001 and 26224 come
    // out as 2004001 and 2026224.
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
        {2004001, 70}, {2004002, 557}, {2026224, 912}};
    // The cases cover quoted fields holding digits split by commas or spaces, an all-empty last
    // row, spreadsheet cells written as ="070", tab and semicolon separators and headers in
    // several forms.
    struct {
        const char* name;
        std::string text;
        const char* format;
    } cases[] = {
        {"qs hm", "2004001 070\n2004002 557\n2026224 912\n", "期号 开奖号码（空格分隔）"},
        {"digits apart", "2004001 0 7 0\r\n2004002 5 5 7\r\n2026224 9 1 2\r\n",
         "期号 百位 十位 个位（空格分隔）"},
        {"digits by commas", "2004001,0,7,0\n2004002,5,5,7\n2026224,9,1,2\n",
         "期号 百位 十位 个位（逗号分隔）"},
        {"qs,hm", "2004001,070\r2004002,557\r2026224,912\r", "期号 开奖号码（逗号分隔）"},
        {"five-digit issues", "04001 070\n04002 557\n26224 912\n", "期号 开奖号码（空格分隔），五位期号"},
        {"csv with header",
         "期号,开奖日期,开奖号码,销售额\r\n2004001,2004-10-18,070,100\r\n2004002,2004-10-19,\"5,5,7\",200\r\n"
         "2026224,2026-08-22,9 1 2,300\r\n,,,\r\n",
         "带表头的表格，期号 开奖号码 开奖日期（逗号分隔）"},
        {"utf-8 with bom, tabs, spreadsheet codes",
         "\xEF\xBB\xBF期号\t号码\n2004001\t=\"070\"\n2004002\t557\n2026224\t912\n",
         "带表头的表格，期号 开奖号码（制表符分隔）"},
        {"gbk header, semicolons, digit columns",
         "\xC6\xDA\xBA\xC5;\xB0\xD9\xCE\xBB;\xCA\xAE\xCE\xBB;\xB8\xF6\xCE\xBB\n04001;0;7;0\n04002;5;5;"
         "7\n26224;9;1;2\n",
         "带表头的表格，期号 百位 十位 个位（分号分隔），五位期号"},
        {"english header, spreadsheet dropped the zero", "issue draw\n2004001 70\n2004002 557\n2026224 912\n",
         "带表头的表格，期号 开奖号码（空格分隔）"},
        {"our own csv export",
         "\xEF\xBB\xBF期号,百位,十位,个位,开奖号码\r\n2004001,0,7,0,=\"070\"\r\n2004002,5,5,7,=\"557\"\r\n"
         "2026224,9,1,2,=\"912\"\r\n",
         "带表头的表格，期号 开奖号码（逗号分隔）"},
    };
    // Each case must also report, through format.description(), the layout the reader detected.
    for (const auto& c : cases) {
        const draw_file_contents contents = read_draw_text(c.text);
        std::vector<std::pair<std::int32_t, std::int32_t>> got;
        for (const draw_entry& e : contents.entries)
            got.emplace_back(e.qs, e.hm);
        EXPECT_EQ(got, expected) << c.name;
        EXPECT_EQ(contents.format.description(), c.format) << c.name;
    }
}

TEST(DrawText, LinesSplitAcrossPiecesReadAsWhole) {
    const std::string text = "期号,开奖号码\r\n2004001,070\r\n2004002,557\r\n2026224,912";
    // Pieces of 1 to 4 bytes split lines, CR LF pairs and the header's multi-byte characters
    // across feed calls.
    for (std::size_t size = 1; size <= 4; ++size) {
        draw_text_parser parser;
        for (std::size_t at = 0; at < text.size(); at += size)
            parser.feed(std::string_view(text).substr(at, size));
        const auto contents = parser.finish();
        ASSERT_EQ(contents.entries.size(), 3u) << size;
        EXPECT_EQ(contents.entries[2].qs, 2026224);
        EXPECT_EQ(contents.entries[2].line, 4);
    }
}

TEST(DrawText, AFileThatIsNoDrawFileIsRefusedAtItsFirstBadLine) {
    table_fixture f({5, 6});
    // One endless line: refused once it is longer than any draw line can be, not at the size limit.
    draw_text_parser parser;
    const std::string zeros(4096, '\0');
    // The parser must throw once the line passes 64 KiB, long before the 1000 feeds reach about 4
    // MB.
    try {
        for (int k = 0; k < 1000; ++k)
            parser.feed(zeros);
        ADD_FAILURE() << "read 4 MB of one line";
    } catch (const error& e) {
        EXPECT_EQ(std::string(e.what()), "第 1 行过长（超过 64 KiB），不是开奖数据");
    }
#ifndef _WIN32
    // A device or a pipe is no file to import.
    try {
        // /dev/zero is a character device, so the import refuses it as no regular file; the block
        // exists only outside Windows, where that path exists.
        import_draw_file(f.table, "/dev/zero", import_mode::replace, {});
        ADD_FAILURE() << "imported /dev/zero";
    } catch (const error& e) {
        EXPECT_NE(std::string(e.what()).find("不是普通文件"), std::string::npos) << e.what();
    }
#endif
    // Neither refusal changed the table.
    EXPECT_EQ(f.table.row_count(), 2u);
}

TEST(DrawText, CsvExportKeepsLeadingZerosAndReadsBack) {
    table_fixture f({5, 0, 912});
    // A row with prediction_qs is appended after the three fixture rows; the export returns 3,
    // leaving that row out.
    f.table.append();
    f.table.write(field::qs, prediction_qs);
    f.table.write(field::hm, 123);
    f.table.post();
    const auto file = f.folder / "out.csv";
    EXPECT_EQ(export_draw_csv(f.table, file), 3u);
    // The export starts with a UTF-8 byte order mark, writes the digits in separate columns and
    // the number as ="005", a form that keeps its leading zeros in a spreadsheet.
    EXPECT_EQ(read_file_bytes(file), "\xEF\xBB\xBF期号,百位,十位,个位,开奖号码\r\n2020001,0,0,5,=\"005\"\r\n"
                                     "2020002,0,0,0,=\"000\"\r\n2020003,9,1,2,=\"912\"\r\n");
    table_fixture other;
    // Reading the export back gives the three draws, the third with 912.
    EXPECT_EQ(import_draw_file(other.table, file, import_mode::replace, {}), 3u);
    EXPECT_EQ(other.table.row(2).hm(), 912);
}

TEST(DrawText, AHugeFileIsRefusedBeforeReadingAndImportsNothing) {
    table_fixture f({5, 6});
    const auto huge = f.folder / "huge.txt";
    write_bytes(huge, "2021001 123\r\n");
    // The file becomes one byte over file_size_limit; the import must fail with
    // file_too_large_message and leave both rows.
    set_file_size(huge, file_size_limit + 1); // sparse: costs no disk space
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
    // A file that does not exist throws and leaves the single row in place.
    EXPECT_THROW(import_draw_file(f.table, f.folder / "absent.txt", import_mode::add, {}), error);
    EXPECT_EQ(f.table.row_count(), 1u);
}

TEST(DemoDraws, FillsAnEmptyTableReproduciblyAndRefusesAFullOne) {
    table_fixture a, b;
    // Called with the same arguments, both tables must end with identical rows.
    EXPECT_EQ(fill_demo_draws(a.table, 400, 7, {}), 400u);
    fill_demo_draws(b.table, 400, 7, {});
    EXPECT_EQ(a.table.row(0).qs(), 2004001);
    // Numbering runs 2004001 to 2004358 in rows 0 to 357, then row 358 restarts at 2005001.
    EXPECT_EQ(a.table.row(357).qs(), 2004358);
    EXPECT_EQ(a.table.row(358).qs(), 2005001);
    for (std::size_t i = 0; i < 400; ++i)
        EXPECT_EQ(a.table.row(i), b.table.row(i));
    // A table that already has rows is refused and keeps its 400 rows.
    EXPECT_THROW(fill_demo_draws(a.table, 10, 7, {}), error);
    EXPECT_EQ(a.table.row_count(), 400u);
}
