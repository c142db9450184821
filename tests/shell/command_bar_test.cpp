/*
 * Checks the command bar's rules and status texts. These are which windows are closed before
 * another one opens, that every window a button opens is created at start-up, how many draws are
 * estimated missing from the newest draw's date, and the freshness and update-status lines built
 * from the table.
 */
#include "shell/command_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace ternivo::shell {

namespace {

// Collects the names into a set so the comparisons ignore order and repeats.
std::set<std::string> closed_before(std::string_view window) {
    std::set<std::string> names;
    for (const auto name : windows_closed_before(window))
        names.emplace(name);
    return names;
}

} // namespace

TEST(command_bar, data_maintenance_and_the_table_views_exclude_each_other) {
    const std::set<std::string> views = {"Tf_zhzs", "Tf_tzgl", "Tf_zbpx", "Tf_zbpxz", "Tf_znjs"};
    // Data maintenance closes all five table views. Each of the four views checked closes only
    // data maintenance, and Tf_zhlb and Tf_set close nothing.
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
    // Tf_main is created first. The set of names is as large as the list, so no window is created
    // twice. Buttons with an empty window open no window and are skipped above.
    EXPECT_EQ(order.front(), "Tf_main");
    EXPECT_EQ(std::set<std::string_view>(order.begin(), order.end()).size(), order.size());
}

} // namespace ternivo::shell

#include "support/table_fixture.h"

namespace ternivo::shell {

namespace {

std::chrono::year_month_day day_of(int y, unsigned m, unsigned d) {
    return std::chrono::year_month_day(std::chrono::year(y), std::chrono::month(m), std::chrono::day(d));
}

} // namespace

TEST(command_bar, the_missing_draws_are_estimated_by_days_without_the_spring_festival_break) {
    const struct {
        draw_date newest;
        std::chrono::year_month_day today;
        int missing;
    } cases[] = {
        {20260822, day_of(2026, 8, 23), 0}, // yesterday's draw: today's is still to come
        {20260822, day_of(2026, 8, 24), 0}, // two days: not told
        {20260822, day_of(2026, 8, 25), 2}, // the 23rd and 24th
        {20260822, day_of(2026, 12, 14), 113},
        {20260201, day_of(2026, 3, 1), 19}, // 27 days less the break of 2026-02-16..02-23
        {0, day_of(2026, 12, 14), 0},       // no date: no estimate
        {20261214, day_of(2026, 8, 22), 0}, // a clock set back
    };
    // Only the whole days between the newest draw and today count, so a single missing day is
    // reported as 0. From 2026-02-01 to 2026-03-01 there are 27 days, less the 8-day break, which
    // leaves 19. A zero date, or a date later than today, gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(estimated_missing_draws(c.newest, c.today), c.missing) << c.newest;
}

TEST(command_bar, the_freshness_label_names_the_newest_draw_its_date_and_what_is_missing) {
    testing::table_fixture f;
    const auto today = day_of(2026, 12, 14);
    // The estimate is added only when it is above zero. The date is dropped when the newest draw
    // has none, and the prediction row is passed over.
    EXPECT_EQ(data_freshness_text(f.table, today), "暂无开奖数据");
    import_draws(f.table, read_draw_text("2026223 070 2026-08-21\n2026224 912 2026-08-22\n").entries,
                 import_mode::add, {});
    EXPECT_EQ(data_freshness_text(f.table, day_of(2026, 8, 23)), "数据截至 2026224（2026-08-22）");
    EXPECT_EQ(data_freshness_text(f.table, today), "数据截至 2026224（2026-08-22），约缺 113 期");
    // A draw without a date: just its number, as before dates were kept.
    import_draws(f.table, read_draw_text("2026225 123\n").entries, import_mode::add, {});
    EXPECT_EQ(data_freshness_text(f.table, today), "数据截至 2026225");
    // The prediction row is no draw.
    f.table.append();
    f.table.write(field::qs, prediction_qs);
    f.table.post();
    EXPECT_EQ(data_freshness_text(f.table, today), "数据截至 2026225");
}

TEST(command_bar, the_status_line_shows_the_first_line_of_an_update) {
    // Only the text before the first newline follows the prefix.
    EXPECT_EQ(
        update_status_text("自动更新：",
                           "已从中国福彩网添加 3 期（2026225–2026227），与 17500 核对一致\n500彩票网：超时"),
        "自动更新：已从中国福彩网添加 3 期（2026225–2026227），与 17500 核对一致");
}

} // namespace ternivo::shell
