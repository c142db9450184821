/*
 * Tests read_pasted_numbers, which turns pasted text into numbers line by line and hands back the
 * lines it cannot read instead of throwing.
 */
#include "filter/pasted_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ternivo;

TEST(PastedNumbers, TheWaysPeopleWriteNumbers) {
    struct test_case {
        std::string text;
        std::vector<int> numbers;
    };
    // A number is one three-digit token, or three single digits split by commas or blanks. ASCII
    // and full-width separators, a leading BOM and any line end are accepted, and blank lines give
    // nothing.
    const test_case cases[] = {
        {"123 456", {123, 456}},
        {"1,2,3", {123}},
        {"1 2 3", {123}},
        {"1,2,3 4,5,6", {123, 456}},
        {"123,456;789", {123, 456, 789}},
        {"007\t090", {7, 90}},
        {"123 4,5,6", {123, 456}},
        {"123\r\n456\n\n789\r", {123, 456, 789}},
        {"\xEF\xBB\xBF"
         "012  345  ",
         {12, 345}},
        {"123，456、789；000", {123, 456, 789, 0}},
        {"1，2，3", {123}},
        {"   \r\n\t\n", {}},
    };
    for (const test_case& c : cases) {
        const pasted_numbers read = read_pasted_numbers(c.text);
        EXPECT_EQ(read.numbers, c.numbers) << c.text;
        EXPECT_TRUE(read.rejected_lines.empty()) << c.text;
    }
}

TEST(PastedNumbers, LinesThatAreNoNumbersAreReturnedAndGiveNothing) {
    // A bad line is dropped whole: the 567 after 第1注 is not taken, and neither four single digits
    // nor two make a number.
    const pasted_numbers read = read_pasted_numbers("123\r\n12 345\n1234\n第1注 567\n1 2 3 4\n1,2\n890\n");
    EXPECT_EQ(read.numbers, (std::vector<int>{123, 890}));
    EXPECT_EQ(read.rejected_lines,
              (std::vector<std::string>{"12 345", "1234", "第1注 567", "1 2 3 4", "1,2"}));
}
