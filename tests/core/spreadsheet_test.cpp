/*
 * Checks how export sorts cells into numbers, codes and texts and writes them. kind_of judges one
 * text alone, while written_kinds, csv_field and csv_text apply the column rule and wrap codes as
 * ="..." formulas. without_empty_columns drops columns with no text. write_xlsx is read back
 * through xlsx_reader to compare values, text flags and style colours, and it must leave no
 * scratch file or new folder behind.
 */
#include "core/error.h"
#include "core/spreadsheet.h"
#include "core/text_codec.h"

#include "support/temp_folder.h"
#include "support/xlsx_reader.h"

#include <gtest/gtest.h>

using namespace ternivo;
using ternivo::testing::temp_folder;
using ternivo::testing::xlsx_reader;

// These cases make a code: a leading zero, a colon, dash, slash or second dot, sixteen digits, or
// a leading =, + or @, or a - before a letter. Seven digits such as 2020001 stay a number, and an
// empty text, dashes alone and a percentage are text.
TEST(Spreadsheet, CellKinds) {
    const struct {
        const char* text;
        cell_kind kind;
    } cases[] = {
        {"12", cell_kind::number},   {"0", cell_kind::number},
        {"-3", cell_kind::number},   {"13.5", cell_kind::number},
        {"13.0", cell_kind::number}, {"2020001", cell_kind::number},
        {"012", cell_kind::code},    {"07", cell_kind::code},
        {"000", cell_kind::code},    {"2:0:1", cell_kind::code},
        {"1-2", cell_kind::code},    {"3/4", cell_kind::code},
        {"1.2.3", cell_kind::code},  {"1234567890123456", cell_kind::code},
        {"=1+1", cell_kind::code},   {"+5", cell_kind::code},
        {"@x", cell_kind::code},     {"-x", cell_kind::code},
        {"和值", cell_kind::text},   {"", cell_kind::text},
        {"-", cell_kind::text},      {"12.5%", cell_kind::text},
        {"大小比", cell_kind::text}, {"--", cell_kind::text},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kind_of(c.text), c.kind) << c.text;
}

// A code becomes a quoted formula with its inner quotes doubled, so 012 gives =""012"" inside
// outer quotes. Plain text with commas or quotes is quoted the usual CSV way, and numbers and the
// empty text pass unchanged.
TEST(Spreadsheet, CsvKeepsCodesAsText) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"012", "\"=\"\"012\"\"\""}, {"2:0:1", "\"=\"\"2:0:1\"\"\""},      {"12", "12"}, {"和值", "和值"},
        {"a,b", "\"a,b\""},          {"say \"hi\"", "\"say \"\"hi\"\"\""}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(csv_field(c.text), c.field) << c.text;
    // Fields are joined by commas and every row ends with CR LF, the last row too. The whole text
    // starts with a UTF-8 byte order mark.
    EXPECT_EQ(csv_text({{{"期号"}, {"开奖号"}}, {{"2020001"}, {"012"}}}),
              "\xEF\xBB\xBF期号,开奖号\r\n2020001,\"=\"\"012\"\"\"\r\n");
}

// A column keeps one type: beside a code of digits its numbers are codes too; elsewhere numbers stay
// numbers, and texts (a repeated header, a rate) stay texts. The header row is text.
TEST(Spreadsheet, AColumnWithCodesOfDigitsWritesItsNumbersAsCodes) {
    // In column D, 3 alone would be a number, but 2:0:1 below it is a code, so 3 is written as
    // =""3"". The header 12 stays text because it is in the first row. Column C keeps 5 and 16 as
    // numbers, since - is text, not a code.
    const sheet_rows rows = {
        {{"期号"}, {"开奖号"}, {"和值"}, {"12"}},
        {{"2020001"}, {"023"}, {"5"}, {"3"}},
        {{"2020002"}, {"781"}, {"16"}, {"正确率"}},
        {{"2020003"}, {""}, {"-"}, {"2:0:1"}},
    };
    using enum cell_kind;
    EXPECT_EQ(written_kinds(rows), (std::vector<std::vector<cell_kind>>{{text, text, text, text},
                                                                        {number, code, number, code},
                                                                        {number, code, number, text},
                                                                        {number, text, text, code}}));
    EXPECT_EQ(csv_text(rows), "\xEF\xBB\xBF期号,开奖号,和值,12\r\n"
                              "2020001,\"=\"\"023\"\"\",5,\"=\"\"3\"\"\"\r\n"
                              "2020002,\"=\"\"781\"\"\",16,正确率\r\n"
                              "2020003,,-,\"=\"\"2:0:1\"\"\"\r\n");
}

// Export columns are those with something to show.
TEST(Spreadsheet, EmptyColumnsAreLeftOut) {
    // Reduces the cells to their texts, so the comparison ignores colours.
    const auto texts = [](const sheet_rows& rows) {
        std::vector<std::vector<std::string>> out;
        for (const auto& row : rows) {
            auto& line = out.emplace_back();
            for (const sheet_cell& cell : row)
                line.push_back(cell.text);
        }
        return out;
    };
    // The middle column holds only empty texts, and its fill colour alone does not keep it.
    const sheet_rows separated = {{{"期号"}, {"", 0xFFu}, {"指标值"}}, {{"2020001"}, {""}, {"13"}}};
    EXPECT_EQ(texts(without_empty_columns(separated)),
              (std::vector<std::vector<std::string>>{{"期号", "指标值"}, {"2020001", "13"}}));
}

TEST(Spreadsheet, WorkbookReadsBackWithTextCodesNumbersAndColours) {
    temp_folder folder;
    const auto path = folder.path() / "导出.xlsx";
    const sheet_rows rows = {
        {{"期号"}, {"开奖号"}, {"比"}, {"和值"}},
        {{"2020001"}, {"012", 0xFF0000u, std::nullopt}, {"2:0:1"}, {"3"}},
        {{"2020002"}, {"07"}, {"1:1:1", std::nullopt, 0x0000FFu}, {"13.5"}},
    };
    write_xlsx(path, rows, "sg_zhyltb");
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(read_file_bytes(path).substr(0, 4), std::string("PK\x03\x04", 4)); // a zip archive
    // Where xlsx_reader cannot unzip, only the file's presence and zip signature have been
    // checked.
    if (!xlsx_reader::can_read) GTEST_SKIP() << "no unzip here to read the workbook back";
    const xlsx_reader book(path);
    ASSERT_FALSE(book.cells.empty());
    const struct {
        const char* ref;
        const char* text;
        // Codes such as 012 are stored as strings and keep their leading zero, while 2020001, 3
        // and 13.5 are stored as numbers.
        bool is_text;
    } cells[] = {
        {"A1", "期号", true},     {"B2", "012", true}, {"C2", "2:0:1", true}, {"B3", "07", true},
        {"A2", "2020001", false}, {"D2", "3", false},  {"D3", "13.5", false},
    };
    for (const auto& c : cells) {
        ASSERT_TRUE(book.cells.count(c.ref)) << c.ref;
        EXPECT_EQ(book.cells.at(c.ref).text, c.text) << c.ref;
        EXPECT_EQ(book.cells.at(c.ref).is_text, c.is_text) << c.ref;
    }
    // The fill of "012" and the ink of "1:1:1" are in the styles, and on those cells.
    EXPECT_NE(book.styles_xml.find("FFFF0000"), std::string::npos);
    // Style colours carry an FF alpha byte before the RGB value, so 0x0000FF is looked for as
    // FF0000FF.
    EXPECT_NE(book.styles_xml.find("FF0000FF"), std::string::npos);
    EXPECT_FALSE(book.cells.at("B2").style.empty());
    // B2 carries a fill and C3 an ink, so they need different style indexes.
    EXPECT_NE(book.cells.at("B2").style, book.cells.at("C3").style);
    // No scratch file is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// Writing into a folder that does not exist throws error and does not create that folder on the
// way.
TEST(Spreadsheet, AFolderThatIsNotThereIsAnErrorAndLeavesNothing) {
    temp_folder folder;
    EXPECT_THROW(write_xlsx(folder.path() / "missing" / "a.xlsx", {{{"x"}}}, "s"), error);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
}
