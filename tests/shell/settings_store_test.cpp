#include "shell/settings_store.h"
#include "shell/window_places.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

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

namespace ternivo::shell {

TEST(settings_store, every_setting_has_one_definition_and_reads_its_default_until_set) {
    std::set<std::string> names;
    for (const setting_definition& d : setting_definitions())
        EXPECT_TRUE(names.insert(d.name).second) << d.name;
    for (const char* kept : {"qs", "coldcs", "hotcs", "update/url3d", "update/urlpl3", "update/notice",
                             "prize/price", "prize/single", "prize/group3", "prize/group6", "update/atstart",
                             "sources/3d/cwl/address", "sources/pl3/sporttery/enabled", "settings/version"})
        EXPECT_TRUE(find_setting(kept)) << kept;
    memory_settings_store store;
    EXPECT_EQ(read_int_setting(store, "prize/single"), 1040);
    EXPECT_TRUE(read_flag_setting(store, auto_update_setting));
    EXPECT_EQ(read_text_setting(store, "sources/pl3/17500/address"), "http://data.17500.cn/pl3_asc.txt");
    store.set_int(auto_update_setting, 0);
    EXPECT_FALSE(read_flag_setting(store, auto_update_setting));
    store.remove(auto_update_setting);
    EXPECT_TRUE(read_flag_setting(store, auto_update_setting));
}

TEST(settings_store, listeners_hear_every_change_until_they_leave) {
    memory_settings_store store;
    std::vector<std::string> heard;
    const std::size_t id = store.subscribe([&](std::string_view name) { heard.emplace_back(name); });
    store.set_int("qs", 8);
    store.set_text("update/notice", "http://a.cn/");
    store.remove("qs");
    store.unsubscribe(id);
    store.set_int("hotcs", 4);
    EXPECT_EQ(heard, (std::vector<std::string>{"qs", "update/notice", "qs"}));
}

// An older layout's key moves to its new name once, keeping its value; a value already kept under
// the new name wins; the version is recorded so that nothing moves twice.
TEST(settings_store, old_keys_move_forward_once) {
    const setting_move moves[] = {
        {2, "url3d", "update/url3d"},
        {2, "oldflag", ""},
        {3, "notice", "update/notice"},
        {3, "coldcs_old", "coldcs"},
    };
    memory_settings_store store;
    store.set_text("url3d", "http://old.cn/3d.htm");
    store.set_int("oldflag", 1);
    store.set_text("notice", "http://old.cn/n.htm");
    store.set_int("coldcs_old", 5);
    store.set_int("coldcs", 2);
    move_settings_forward(store, moves);
    EXPECT_EQ(store.get_text("update/url3d"), "http://old.cn/3d.htm");
    EXPECT_FALSE(store.get_text("url3d"));
    EXPECT_FALSE(store.get_text("oldflag"));
    EXPECT_EQ(store.get_text("update/notice"), "http://old.cn/n.htm");
    EXPECT_EQ(store.get_int("coldcs"), 2);
    EXPECT_FALSE(store.get_text("coldcs_old"));
    EXPECT_EQ(store.get_int(settings_version_setting), 3);

    // A store already at the version moves nothing.
    store.set_text("url3d", "http://again.cn/");
    move_settings_forward(store, moves);
    EXPECT_EQ(store.get_text("url3d"), "http://again.cn/");

    // The program's own layout: a fresh store is recorded at the newest version.
    memory_settings_store fresh;
    move_settings_forward(fresh);
    EXPECT_EQ(fresh.get_int(settings_version_setting), settings_version);
}

} // namespace ternivo::shell
