/*
 * Checks the page that edits the lwr settings (window, cold and hot counts). current_texts shows
 * the session's values as text. apply parses the three fields, stores them, sets them on the
 * session and reclassifies every row under one banner. If any field is not an integer, apply
 * throws a message naming that field and changes nothing.
 */
#include "session_fixture.h"

#include "core/error.h"
#include "shell/lwr_settings_page.h"

#include <gtest/gtest.h>

namespace ternivo::shell {

using testing::counting_banner;

TEST(lwr_settings_page, shows_the_current_settings) {
    testing::session_fixture f;
    // Only the window is stored, so the cold and hot texts show their defaults, 1 and 3.
    f.settings.set_int("qs", 12);
    f.start();
    const lwr_texts texts = lwr_settings_page(f.session).current_texts();
    EXPECT_EQ(texts.window, "12");
    EXPECT_EQ(texts.cold, "1");
    EXPECT_EQ(texts.hot, "3");
}

TEST(lwr_settings_page, new_settings_are_stored_and_every_row_reclassified) {
    testing::session_fixture f;
    f.start();
    f.fill_count(40);
    // The current row is moved away from the end, so the test can check that it is kept through
    // the reclassification.
    f.session.table().seek(testing::session_fixture::first_qs + 20);
    counting_banner banner;
    f.session.set_banner(&banner);

    // Blanks around each field are trimmed before parsing.
    lwr_settings_page(f.session).apply({" 3 ", "0", " 1"});

    const lwr_settings expected{3, 0, 1};
    EXPECT_EQ(f.session.lwr(), expected);
    EXPECT_EQ(read_lwr_settings(f.settings), expected);
    // Exactly one banner is shown and hidden once, so the whole reclassification is one step for
    // the user.
    EXPECT_EQ(banner.shown, std::vector<std::string>{"正在更新计算字段，请稍候"});
    EXPECT_EQ(banner.hidden, 1);
    const draw_table& t = f.session.table();
    EXPECT_EQ(t.current().qs(), testing::session_fixture::first_qs + 20);
    int hot = 0;
    for (std::size_t i = 0; i < t.row_count(); ++i) {
        // Each row's classes are worked out again from the rows before it with the new settings.
        // They must match the stored field of every digit position.
        const lwr_classes c = cold_warm_hot_before(t.rows(), i, expected);
        const draw_row& r = t.row(i);
        EXPECT_EQ(r[field::bailwr], c[r.bai()]) << i;
        EXPECT_EQ(r[field::shilwr], c[r.shi()]) << i;
        EXPECT_EQ(r[field::gelwr], c[r.ge()]) << i;
        hot += r[field::bailwr] == 3;
    }
    EXPECT_GT(hot, 0); // with H = 1 a digit seen once in three draws is hot
}

TEST(lwr_settings_page, text_that_is_no_number_changes_nothing) {
    testing::session_fixture f;
    f.start();
    f.fill_count(20);
    std::vector<draw_row> before;
    for (std::size_t i = 0; i < f.session.table().row_count(); ++i)
        before.push_back(f.session.table().row(i));

    // Each text fails on a different field: letters in the window, an empty cold count, and a
    // decimal hot count.
    for (const lwr_texts& bad :
         {lwr_texts{"abc", "1", "3"}, lwr_texts{"7", "", "3"}, lwr_texts{"7", "1", "3.5"}}) {
        EXPECT_THROW(lwr_settings_page(f.session).apply(bad), error);
        // lwr_settings{} is the starting value, so a refused apply leaves both the session and the
        // store as they were at start.
        EXPECT_EQ(f.session.lwr(), lwr_settings{});
        EXPECT_EQ(read_lwr_settings(f.settings), lwr_settings{});
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(f.session.table().row(i), before[i]);
    }
    // The refusal names the field.
    try {
        lwr_settings_page(f.session).apply({"7", " x ", "3"});
        ADD_FAILURE() << "no refusal";
    } catch (const error& e) {
        // The field is named, and its text is quoted trimmed: " x " appears as x.
        EXPECT_STREQ(e.what(), "冷号的出现次数必须是整数，“x”不是有效的整数");
    }
}

} // namespace ternivo::shell
