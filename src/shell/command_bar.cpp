/*
 * Holds the fixed tables of the command bar: its buttons, the order in which windows are created,
 * and which windows must close before another one opens. Alongside them are date helpers: today's
 * date in China, taken from the system clock shifted to UTC+8; an estimate of the draws missing
 * since the newest row, counting one per day outside the Spring Festival breaks; and two short
 * status texts.
 */
#include "command_bar.h"

#include <array>
#include <optional>

namespace ternivo::shell {

namespace {

// The third string is a window name from the creation order; the type, help and quit buttons leave
// it empty.
constexpr std::array<command_button, 11> buttons = {{
    {"b_cpstyle", "彩票类型", ""},
    {"b_zhzs", " 走势分析", "Tf_zhzs"},
    {"b_lbfx", "综合列表", "Tf_zhlb"},
    {"b_tzgl", "投注过滤", "Tf_tzgl"},
    {"b_tzjl", "投注记录", "Tf_tzjl"},
    {"b_zbpx", "指标剖析", "Tf_zbpx"},
    {"b_znjs", "智能荐杀", "Tf_znjs"},
    {"b_sjkgx", "数据更新", "Tf_sjkgx"},
    {"b_set", "设置", "Tf_set"},
    {"b_help", "帮助", ""},
    {"b_quit", "退出", ""},
}};

constexpr std::array<std::string_view, 22> creation_order = {
    "Tf_main",          "Tf_sjkgx",      "Tf_zhzs",
    "Tf_changecpstyle", "Tf_addrec",     "Tf_fzsr",
    "Tf_zbpx",          "Tf_zbpxz",      "Tf_addselfzb",
    "Tf_set",           "Tf_tzgl",       "Tf_getchoiceextend",
    "Tf_specsele",      "Tf_showpic",    "Tf_getchoiceextend_plus",
    "Tf_savestyle",     "Tf_znjs",       "Tf_inform",
    "Tf_zhlb",          "Tf_selfsh_set", "Tf_delete",
    "Tf_tzjl"};

// Tf_zbpxz is closed before data maintenance opens, yet opening it closes nothing, because
// `windows_closed_before` does not list it.
constexpr std::array<std::string_view, 5> views_of_the_table = {"Tf_zhzs", "Tf_tzgl", "Tf_zbpx", "Tf_zbpxz",
                                                                "Tf_znjs"};
constexpr std::array<std::string_view, 1> data_maintenance = {"Tf_sjkgx"};

} // namespace

std::span<const command_button> command_buttons() {
    return buttons;
}

std::span<const std::string_view> window_creation_order() {
    return creation_order;
}

std::span<const std::string_view> windows_closed_before(std::string_view window) {
    if (window == "Tf_sjkgx") return views_of_the_table;
    if (window == "Tf_zhzs" || window == "Tf_tzgl" || window == "Tf_zbpx" || window == "Tf_znjs")
        return data_maintenance;
    return {};
}

// Adding eight hours before flooring to days gives the date at UTC+8, e.g. 20:00 UTC already falls
// on the next day.
std::chrono::year_month_day china_today() {
    const auto now = std::chrono::system_clock::now() + std::chrono::hours(8);
    return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(now));
}

namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

/// The first day of the lunar year (春节) of the years the program is likely to meet.
constexpr std::array<std::array<unsigned, 3>, 17> spring_festivals = {{
    {2024, 2, 10},
    {2025, 1, 29},
    {2026, 2, 17},
    {2027, 2, 6},
    {2028, 1, 26},
    {2029, 2, 13},
    {2030, 2, 3},
    {2031, 1, 23},
    {2032, 2, 11},
    {2033, 1, 31},
    {2034, 2, 19},
    {2035, 2, 8},
    {2036, 1, 28},
    {2037, 2, 15},
    {2038, 2, 4},
    {2039, 1, 24},
    {2040, 2, 12},
}};

/// The games rest from the eve of the Spring Festival for about a week.
constexpr int break_days_before = 1;
// Each break spans eight days: the eve of the festival, the festival itself and the six days after
// it.
constexpr int break_days_after = 6;

/// How many days of [first, last] fall in a Spring Festival break.
int break_days_between(sys_days first, sys_days last) {
    int days = 0;
    for (const auto& [y, m, d] : spring_festivals) {
        const sys_days festival{year_month_day{year(static_cast<int>(y)), month(m), day(d)}};
        const sys_days from = std::max(first, festival - std::chrono::days(break_days_before));
        const sys_days to = std::min(last, festival + std::chrono::days(break_days_after));
        if (from <= to) days += static_cast<int>((to - from).count()) + 1;
    }
    return days;
}

// The date is stored as the digits year·10000 + month·100 + day; zero, negative values and
// impossible months or days give no date.
std::optional<year_month_day> date_of(draw_date date) {
    if (date <= 0) return std::nullopt;
    const year_month_day ymd{year(date / 10000), month(static_cast<unsigned>(date / 100 % 100)),
                             day(static_cast<unsigned>(date % 100))};
    if (!ymd.ok()) return std::nullopt;
    return ymd;
}

} // namespace

// Assumes one draw per day. With a newest draw 10 days before today and no break in between, first
// = newest+1 and last = today−1, so 9 days are counted and 9 draws are missing.
int estimated_missing_draws(draw_date newest_date, std::chrono::year_month_day today) {
    const auto newest = date_of(newest_date);
    if (!newest || !today.ok()) return 0;
    const sys_days last_drawn{*newest};
    const sys_days now{today};
    // A gap of one or two days, or a newest date that is not earlier than today, counts as up to
    // date.
    if ((now - last_drawn).count() <= 2) return 0;
    // The days after the newest draw and before today, less those of the break.
    const sys_days first = last_drawn + std::chrono::days(1);
    const sys_days last = now - std::chrono::days(1);
    // The `max` guards against a negative count.
    return std::max(0, static_cast<int>((last - first).count()) + 1 - break_days_between(first, last));
}

// Walks backwards from the newest row and skips reserved period numbers, so that the first real
// draw gives the text; for a closed table the loop does not run. A row whose date is 0 is shown
// without a date.
std::string data_freshness_text(const draw_table& table, std::chrono::year_month_day today) {
    for (std::size_t i = table.is_open() ? table.row_count() : 0; i-- > 0;) {
        const draw_row& row = table.row(i);
        if (is_reserved_qs(row.qs())) continue;
        std::string text = "数据截至 " + std::to_string(row.qs());
        if (row.date != 0) text += "（" + date_text(row.date) + "）";
        if (const int missing = estimated_missing_draws(row.date, today); missing > 0)
            text += "，约缺 " + std::to_string(missing) + " 期";
        return text;
    }
    return "暂无开奖数据";
}

// Only the first line of the message is kept, e.g. "a\nb" appends just "a".
std::string update_status_text(std::string_view what, std::string_view message) {
    return std::string(what) + std::string(message.substr(0, message.find('\n')));
}

} // namespace ternivo::shell
