#include "command_bar.h"

#include <array>

namespace ternivo::shell {

namespace {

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

} // namespace ternivo::shell
