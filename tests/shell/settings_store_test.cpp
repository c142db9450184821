#include "shell/integer_text.h"
#include "shell/settings_store.h"

#include <gtest/gtest.h>

namespace ternivo::shell {

TEST(settings_store, missing_values_are_written_with_their_defaults) {
    memory_settings_store store;
    store.set_int("coldcs", 2);
    const lwr_settings s = read_lwr_settings(store);
    EXPECT_EQ(s, (lwr_settings{7, 2, 3}));
    EXPECT_EQ(store.get_int("qs"), 7);
    EXPECT_EQ(store.get_int("coldcs"), 2);
    EXPECT_EQ(store.get_int("hotcs"), 3);
}

TEST(settings_store, written_settings_read_back) {
    memory_settings_store store;
    write_lwr_settings(store, {10, 0, 4});
    EXPECT_EQ(read_lwr_settings(store), (lwr_settings{10, 0, 4}));
}

TEST(integer_text, reads_whole_numbers_only) {
    struct test_case {
        const char* text;
        std::optional<int> expected;
    };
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
        EXPECT_EQ(parse_trimmed_int(c.text), c.expected) << '"' << c.text << '"';
}

} // namespace ternivo::shell
