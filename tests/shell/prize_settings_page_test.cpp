/*
 * Checks the prize settings page. read_prize_table gives a default table until the store holds
 * one, and current_texts shows it as text. apply trims and parses the four fields and stores them
 * under prize keys. If any field is refused, apply throws naming that field and stores nothing.
 */
#include "core/error.h"
#include "shell/prize_settings_page.h"

#include <gtest/gtest.h>

namespace ternivo::shell {

TEST(prize_settings_page, defaults_until_set_then_the_stored_table) {
    memory_settings_store store;
    // The store is still empty here, so these are the default price and prizes.
    EXPECT_EQ(read_prize_table(store), (prize_table{2, 1040, 346, 173}));
    prize_settings_page page(store);
    const prize_texts shown = page.current_texts();
    EXPECT_EQ(shown.price, "2");
    EXPECT_EQ(shown.single, "1040");
    EXPECT_EQ(shown.group3, "346");
    EXPECT_EQ(shown.group6, "173");

    // A prize of 0 is accepted, though a price of 0 is refused in the next test.
    page.apply({" 1 ", "1000", "300", "0"});
    EXPECT_EQ(store.get_int("prize/price"), 1);
    EXPECT_EQ(store.get_int("prize/single"), 1000);
    EXPECT_EQ(store.get_int("prize/group3"), 300);
    EXPECT_EQ(store.get_int("prize/group6"), 0);
    EXPECT_EQ(read_prize_table(store), (prize_table{1, 1000, 300, 0}));
    EXPECT_EQ(page.current_texts().single, "1000");
}

TEST(prize_settings_page, a_bad_value_is_refused_naming_it_and_nothing_is_stored) {
    struct {
        prize_texts texts;
        const char* named;
    } cases[] = {
        {{"0", "1040", "346", "173"}, "每注金额"},
        {{"2", "abc", "346", "173"}, "单选奖金"},
        {{"2", "1040", "-1", "173"}, "组三奖金"},
        {{"2", "1040", "346", "1.5"}, "组六奖金"},
    };
    // Each case breaks one field: a zero price, letters, a negative prize and a decimal prize.
    for (const auto& c : cases) {
        memory_settings_store store;
        prize_settings_page page(store);
        try {
            page.apply(c.texts);
            ADD_FAILURE() << c.named << " was accepted";
        } catch (const error& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
        EXPECT_FALSE(store.get_int("prize/price"));
        // An empty store reads as the defaults, so prize_table{} must hold those same defaults for
        // this to pass.
        EXPECT_EQ(read_prize_table(store), prize_table{});
    }
}

} // namespace ternivo::shell
