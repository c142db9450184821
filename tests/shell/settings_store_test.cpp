#include "shell/settings_store.h"
#include "shell/window_places.h"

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

} // namespace ternivo::shell

namespace ternivo::shell {

TEST(settings_store, text_settings_are_empty_until_written) {
    memory_settings_store store;
    EXPECT_EQ(read_text_setting(store, results_page_3d_setting), "");
    EXPECT_FALSE(store.get_text(notice_page_setting));
    store.set_text(notice_page_setting, "http://a.cn/公告.htm");
    EXPECT_EQ(read_text_setting(store, notice_page_setting), "http://a.cn/公告.htm");
    EXPECT_EQ(read_text_setting(store, results_page_pl3_setting), "");
}

} // namespace ternivo::shell

namespace ternivo::shell {

TEST(window_places, a_place_from_a_larger_screen_is_fitted_to_the_free_area) {
    const window_place area{0, 0, 1024, 738};
    const struct {
        window_place saved, fitted;
    } cases[] = {
        {{100, 80, 500, 400}, {100, 80, 500, 400}},   // fits: kept
        {{0, 60, 1280, 740}, {0, 0, 1024, 738}},      // larger than the screen: shrunk and moved up
        {{900, 500, 600, 300}, {424, 438, 600, 300}}, // off the right and bottom: moved back
        {{-50, -20, 300, 200}, {0, 0, 300, 200}},     // off the left and top
    };
    for (const auto& c : cases) {
        const window_place p = fitted_place(c.saved, area);
        EXPECT_EQ(p.x, c.fitted.x);
        EXPECT_EQ(p.y, c.fitted.y);
        EXPECT_EQ(p.width, c.fitted.width);
        EXPECT_EQ(p.height, c.fitted.height);
    }
    // A free area that does not start at the corner (a panel on the left and on top).
    const window_place p = fitted_place({0, 0, 2000, 2000}, {40, 30, 1240, 770});
    EXPECT_EQ(p.x, 40);
    EXPECT_EQ(p.y, 30);
    EXPECT_EQ(p.width, 1240);
    EXPECT_EQ(p.height, 770);
}

} // namespace ternivo::shell
