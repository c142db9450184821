#include "shell/command_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace ternivo::shell {

namespace {

std::set<std::string> closed_before(std::string_view window) {
    std::set<std::string> names;
    for (const auto name : windows_closed_before(window))
        names.emplace(name);
    return names;
}

} // namespace

TEST(command_bar, data_maintenance_and_the_table_views_exclude_each_other) {
    const std::set<std::string> views = {"Tf_zhzs", "Tf_tzgl", "Tf_zbpx", "Tf_zbpxz", "Tf_znjs"};
    EXPECT_EQ(closed_before("Tf_sjkgx"), views);
    for (const char* view : {"Tf_zhzs", "Tf_tzgl", "Tf_zbpx", "Tf_znjs"})
        EXPECT_EQ(closed_before(view), std::set<std::string>{"Tf_sjkgx"}) << view;
    EXPECT_TRUE(closed_before("Tf_zhlb").empty());
    EXPECT_TRUE(closed_before("Tf_set").empty());
}

TEST(command_bar, every_window_a_button_opens_is_created_at_start_up) {
    const auto order = window_creation_order();
    for (const command_button& b : command_buttons()) {
        if (b.window.empty()) continue;
        EXPECT_NE(std::find(order.begin(), order.end(), b.window), order.end()) << b.window;
    }
    EXPECT_EQ(order.front(), "Tf_main");
    EXPECT_EQ(std::set<std::string_view>(order.begin(), order.end()).size(), order.size());
}

} // namespace ternivo::shell
