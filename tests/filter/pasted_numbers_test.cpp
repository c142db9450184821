#include "filter/pasted_numbers.h"

#include <gtest/gtest.h>

using namespace ternivo;

TEST(PastedNumbers, FormsOfALine) {
    const struct {
        const char* text;
        std::vector<int> numbers;
        std::vector<unread_line> unread;
    } cases[] = {
        {"123 456", {123, 456}, {}},
        {"1,2,3", {123}, {}},
        {"1 5 2", {152}, {}},
        {"152\r\n007\r\n", {152, 7}, {}},
        {"1 5 2 3 4 5", {152, 345}, {}},
        {"1,5,2 3,4,5;007", {152, 345, 7}, {}},
        {"123,456,789", {123, 456, 789}, {}},
        {"123\t456  \n\n  789", {123, 456, 789}, {}},
        {"１２３", {}, {{1, "１２３"}}},
        {"123，456、789；012", {123, 456, 789, 12}, {}},
        {"\xEF\xBB\xBF"
         "007  123  990  \r\n035",
         {7, 123, 990, 35},
         {}},
        {"123\n12\n1234\nabc 123\n456", {123, 456}, {{2, "12"}, {3, "1234"}, {4, "abc 123"}}},
        {"1 5", {}, {{1, "1 5"}}},
        {"", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const pasted_numbers read = read_pasted_numbers(c.text);
        EXPECT_EQ(read.numbers, c.numbers);
        EXPECT_EQ(read.unread, c.unread);
    }
}

TEST(PastedNumbers, SummaryShowsTheCountAndTheLinesLeftOut) {
    EXPECT_EQ(pasted_summary(read_pasted_numbers("123 456")), "读到2个号码。");
    EXPECT_EQ(pasted_summary(read_pasted_numbers("")), "没有读到号码。");
    EXPECT_EQ(pasted_summary(read_pasted_numbers("123\n第1期\n45")),
              "读到1个号码。\n以下2行不是号码，没有读入：\n第2行：第1期\n第3行：45");
    std::string many;
    for (int i = 0; i < 25; ++i)
        many += "x\n";
    const std::string summary = pasted_summary(read_pasted_numbers(many));
    EXPECT_NE(summary.find("以下25行不是号码"), std::string::npos);
    EXPECT_NE(summary.find("第20行：x\n……"), std::string::npos);
    EXPECT_EQ(summary.find("第21行"), std::string::npos);
}
