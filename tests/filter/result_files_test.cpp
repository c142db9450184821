/*
 * Tests writing result files and reading number files. Written numbers become zero-padded
 * three-digit lines, or rows of N + 1 numbers each followed by two blanks. Reading takes
 * blank-separated integers from 0 to 999 up to a given room. A single bad token makes the whole
 * read fail, and so does a file over file_size_limit.
 */
#include "core/error.h"
#include "core/text_codec.h"
#include "filter/result_files.h"
#include "support/sparse_file.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace ternivo;
using ternivo::testing::set_file_size;
using ternivo::testing::temp_folder;

namespace {

// Gives multiples of 7 from 0, so each number's place is easy to read off the expected text.
bet_list first_numbers(int count) {
    bet_list out;
    for (int n = 0; n < count; ++n)
        out.add_number(n * 7);
    return out;
}

} // namespace

TEST(ResultFile, Layouts) {
    bet_list three;
    for (const int n : {7, 123, 990})
        three.add_number(n);
    const struct {
        const char* name;
        bet_list results;
        save_style style;
        std::string text;
    } cases[] = {
        {"normal", three, {}, "007\r\n123\r\n990\r\n"},
        {"empty", bet_list{}, {}, ""},
        {"4 a row holds 5",
         first_numbers(12),
         {true, "  4"},
         "000  007  014  021  028  \r\n035  042  049  056  063  \r\n070  077  "},
        {"a multiple of N + 1 ends in a line break",
         first_numbers(5),
         {true, "4"},
         "000  007  014  021  028  \r\n"},
        {"0 a row", three, {true, "0"}, "007  \r\n123  \r\n990  \r\n"},
    };
    // The style's text gives N: "  4" with leading blanks makes rows of five, and the last short
    // row gets no line break. N of 0 puts one number on each row. Text that is not a number, or no
    // text, throws.
    for (const auto& c : cases)
        EXPECT_EQ(format_result_file(c.results, c.style), c.text) << c.name;
    EXPECT_THROW(format_result_file(three, {true, " x "}), error);
    EXPECT_THROW(format_result_file(three, {true, ""}), error);
}

TEST(ResultFile, SavedWithTxtAppended) {
    temp_folder folder;
    bet_list one;
    one.add_number(45);
    // A bare name gets .txt appended, while a name such as a.txt.old is kept as given.
    const auto path = save_result_file(folder / "bets", one, {});
    EXPECT_EQ(path.filename(), "bets.txt");
    EXPECT_EQ(read_file_bytes(path), "045\r\n");
    EXPECT_EQ(save_result_file(folder / "a.txt.old", one, {}).filename(), "a.txt.old");
}

TEST(NumberFile, ABadTokenIsQuotedShortAndAnEndlessFileIsRefused) {
    // Only the first 40 characters of a bad token are quoted, followed by an ellipsis, so a
    // ten-million-character token still gives a short message. GBK input is shown decoded.
    const std::string long_token = "12" + std::string(10'000'000, 'x');
    try {
        read_number_text("123 " + long_token + " 456", 1000);
        FAIL() << "read";
    } catch (const error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "号码文件中的“12" + std::string(38, 'x') + "…”不是0～999之间的整数，没有导入任何号码");
    }
    try {
        read_number_text(utf8_to_gbk("号码"), 1000);
        FAIL() << "read";
    } catch (const error& e) {
        EXPECT_EQ(std::string(e.what()), "号码文件中的“号码”不是0～999之间的整数，没有导入任何号码");
    }

    temp_folder folder;
    const auto huge = folder / "huge.txt";
    std::ofstream(huge) << "123 ";
    // The file passes file_size_limit by one byte, so reading it must throw.
    set_file_size(huge, file_size_limit + 1); // NULs, sparse
    EXPECT_THROW(read_number_file(huge, 1000), error);
}

TEST(NumberFile, ReadingNumbers) {
    const struct {
        const char* text;
        int room;
        std::vector<int> numbers;
    } cases[] = {
        {"123\r\n456\r\n", 1000, {123, 456}},
        {"123\r\n456", 1000, {123, 456}},
        {"123 0", 1000, {123}},        // a 0 read last is dropped
        {"123 0\r\n", 1000, {123, 0}}, // the end after a line break yields the 0 that is dropped
        {"  7\t45 \n 999  ", 1000, {7, 45, 999}},
        {"", 1000, {}},
        {"1 2 3 4 5 6 7", 5, {1, 2, 3, 4, 5}},
        {"1 2 0 4", 3, {1, 2}},
        {"007 0123", 1000, {7, 123}},
    };
    // room caps how many values are read. For "1 2 0 4" with room 3, the reads are 1, 2 and 0; the
    // 0 read last is dropped, leaving {1, 2}. Leading zeros are read as decimal.
    for (const auto& c : cases)
        EXPECT_EQ(read_number_text(c.text, c.room), c.numbers) << c.text;
    // Anything but plain decimal digits within 0..999 fails, including signs, decimal points and
    // commas.
    for (const char* bad : {"123 abc", "1000", "-5", "12,34", "1.5", "+7"}) {
        try {
            read_number_text(bad, 1000);
            ADD_FAILURE() << bad;
        } catch (const error& e) {
            EXPECT_NE(std::string(e.what()).find("不是0～999之间的整数"), std::string::npos) << e.what();
        }
    }
}
