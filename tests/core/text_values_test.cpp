/*
 * Tests the helpers for entered text: parsing whole numbers, trimming blanks, and shortening texts
 * by characters rather than bytes.
 */
#include "core/error.h"
#include "core/text_values.h"

#include <gtest/gtest.h>

using namespace ternivo;

TEST(TextValues, WholeNumbersOnly) {
    struct test_case {
        const char* text;
        std::optional<int> expected;
    };
    // One sign and surrounding blanks are allowed. Inner blanks, decimals, trailing letters, a
    // doubled sign and 99999999999, which is beyond int range, all give no value.
    const test_case cases[] = {
        {"2024001", 2024001},
        {"  386 ", 386},
        {"\t7\t", 7},
        {"-3", -3},
        {"+5", 5},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"12x", std::nullopt},
        {"1 2", std::nullopt},
        {"abc", std::nullopt},
        {"+-5", std::nullopt},
        {"99999999999", std::nullopt},
        {"3.0", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_whole_number(c.text), c.expected) << '"' << c.text << '"';
}

TEST(TextValues, TrimAndErrorMessage) {
    EXPECT_EQ(trim_blanks(" \t hz%3 和 \r\n"), "hz%3 和");
    EXPECT_EQ(trim_blanks("   "), "");
    // The thrown error quotes the offending text, here 1a.
    try {
        whole_number_or_throw(" 1a ", "容错个数");
        FAIL();
    } catch (const error& e) {
        EXPECT_NE(std::string(e.what()).find("1a"), std::string::npos);
    }
}

TEST(TextValues, ShortenedQuotesAtMostFortyCharacters) {
    EXPECT_EQ(shortened("abc"), "abc");
    EXPECT_EQ(shortened(std::string(40, 'x')), std::string(40, 'x'));
    EXPECT_EQ(shortened(std::string(10'000'000, 'x')), std::string(40, 'x') + "…");
    std::string chinese;
    for (int i = 0; i < 50; ++i)
        chinese += "和";
    std::string forty;
    for (int i = 0; i < 40; ++i)
        forty += "和";
    // Each 和 is three UTF-8 bytes, yet it counts as one character, so fifty of them become forty
    // plus the ellipsis.
    EXPECT_EQ(shortened(chinese), forty + "…");
    EXPECT_EQ(shortened("和值跨度", 2), "和值…");
    // A fullwidth digit counts as one character.
    EXPECT_EQ(leading_chars("２０２０", 3), "２０２");
    EXPECT_EQ(leading_chars("a和b", 2), "a和");
    EXPECT_EQ(leading_chars("ab", 5), "ab");
    EXPECT_EQ(leading_chars("", 1), "");
}
