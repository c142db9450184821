/*
 * Tests turning a number list into upload files. Each number becomes one line in plain, comma or
 * blank form, ending in CRLF. The lines are cut into files of at most max_lines lines and
 * upload_file_byte_limit bytes. write_upload_files saves those files under one name or under
 * numbered names.
 */
#include "core/error.h"
#include "core/paths.h"
#include "core/text_codec.h"
#include "filter/upload_files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace ternivo;
using ternivo::testing::temp_folder;

namespace {

std::vector<int> first_numbers(int count) {
    // Counts past 999 wrap around, so large lists repeat 000..999 and every line in a form has the
    // same length.
    std::vector<int> out(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out[static_cast<std::size_t>(i)] = i % 1000;
    return out;
}

} // namespace

TEST(UploadFiles, FormsEncodingsAndLineEnds) {
    const std::vector<int> numbers = {152, 7, 990};
    const struct {
        upload_form form;
        upload_encoding encoding;
        std::string text;
    } cases[] = {
        {upload_form::commas, upload_encoding::utf8, "1,5,2\r\n0,0,7\r\n9,9,0\r\n"},
        {upload_form::blanks, upload_encoding::gbk, "1 5 2\r\n0 0 7\r\n9 9 0\r\n"},
        {upload_form::plain, upload_encoding::utf8, "152\r\n007\r\n990\r\n"},
    };
    for (const auto& c : cases) {
        // The third setting is max_lines; at 1000, all three numbers fit in one file. GBK and
        // UTF-8 give the same bytes here because the lines are ASCII.
        const auto files = format_upload_files(numbers, {c.form, c.encoding, 1000});
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0], c.text);
    }
    // An empty list gives no files rather than one empty file, and a max_lines of 0 is refused.
    EXPECT_TRUE(format_upload_files({}, {}).empty());
    EXPECT_THROW(format_upload_files(numbers, {upload_form::plain, upload_encoding::utf8, 0}), error);
}

TEST(UploadFiles, SplitAtNLinesAndAt256Kilobytes) {
    const struct {
        const char* name;
        int numbers;
        upload_form form;
        int max_lines;
        std::vector<std::size_t> lines; ///< of each file
    } cases[] = {
        {"exactly N", 1000, upload_form::plain, 1000, {1000}},
        {"one more than N", 1001, upload_form::plain, 1000, {1000, 1}},
        {"three a file", 7, upload_form::commas, 3, {3, 3, 1}},
        // 7 bytes a line: 37449 lines fill 262143 of the 262144 bytes.
        {"at most 256 KB", 80000, upload_form::commas, 100000, {37449, 37449, 5102}},
        {"5 bytes a line", 60000, upload_form::plain, 100000, {52428, 7572}},
    };
    // Either limit can cut a file. "three a file" splits 7 lines into 3, 3 and 1. With 100000
    // lines the line limit never binds, and the byte limit cuts instead: at 5 bytes a plain line,
    // 52428 lines fit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> numbers = first_numbers(c.numbers);
        const auto files = format_upload_files(numbers, {c.form, upload_encoding::utf8, c.max_lines});
        std::vector<std::size_t> lines;
        std::string joined;
        for (const std::string& f : files) {
            // Each file must stay within the byte limit. The joined files must equal all the lines
            // in order, so no line is lost, repeated or split across two files.
            EXPECT_LE(f.size(), upload_file_byte_limit);
            lines.push_back(static_cast<std::size_t>(std::count(f.begin(), f.end(), '\n')));
            joined += f;
        }
        EXPECT_EQ(lines, c.lines);
        std::string whole;
        for (const int n : numbers)
            whole += upload_line(n, c.form) + "\r\n";
        EXPECT_EQ(joined, whole);
    }
}

TEST(UploadFiles, WrittenUnderNumberedNames) {
    temp_folder folder;
    const std::vector<int> numbers = first_numbers(5);
    const auto one =
        write_upload_files(folder / "bets", numbers, {upload_form::plain, upload_encoding::utf8, 10});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].filename(), "bets.txt");
    EXPECT_EQ(read_file_bytes(one[0]), "000\r\n001\r\n002\r\n003\r\n004\r\n");

    // With max_lines of 2, the five numbers take three files, numbered _1 to _3 before the
    // extension, and the note lists their names.
    const auto three = write_upload_files(folder.path() / path_from_utf8("上传.txt"), numbers,
                                          {upload_form::plain, upload_encoding::gbk, 2});
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0].filename(), path_from_utf8("上传_1.txt"));
    EXPECT_EQ(three[2].filename(), path_from_utf8("上传_3.txt"));
    EXPECT_EQ(read_file_bytes(three[1]), "002\r\n003\r\n");
    EXPECT_EQ(read_file_bytes(three[2]), "004\r\n");
    EXPECT_EQ(written_upload_note(three), "已写出3个投注文件：上传_1.txt、上传_2.txt、上传_3.txt");

    // No numbers means no file is written at all, not even an empty one.
    EXPECT_TRUE(write_upload_files(folder / "none", {}, {}).empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "none.txt"));
}
