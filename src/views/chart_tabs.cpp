/*
 * A fixed table of the result window's thirteen chart tabs and the command-line options each one
 * takes, handed out whole or looked up by object name. Every span and pointer returned refers to
 * these static arrays, so it stays valid while the program runs.
 */
#include "chart_tabs.h"

#include <array>

namespace ternivo::views {

namespace {

constexpr std::array<std::string_view, 1> remainder_options{"style"};
constexpr std::array<std::string_view, 1> single_value_options{"value"};
constexpr std::array<std::string_view, 3> segment_options{"length", "offset", "statistic"};
constexpr std::array<std::string_view, 1> distribution_options{"figure"};
constexpr std::array<std::string_view, 1> field_options{"layout"};

// Each entry lists object name, caption, printed, windowed and options. The first four tabs are
// neither printed nor windowed, and the single-value and segment tabs are printed but not
// windowed.
constexpr std::array<chart_tab_info, 13> tabs{{
    {"ts_ylcstjt", "遗漏次数统计图", false, false, {}},
    {"ts_ylfbd", "遗漏分布图表", false, false, {}},
    {"ts_tjt", "出现次数统计图", false, false, {}},
    {"ts_fxtj", "分项统计", false, false, {}},
    {"ts_zhzs", "均值走势图", true, true, {}},
    {"ts_yszsd", "余数走势图", true, true, remainder_options},
    {"ts_tzd", "特征图", true, true, {}},
    {"ts_change", "变化量及尾数图", true, true, {}},
    {"ts_ylzzs", "遗漏值走势", true, true, {}},
    {"ts_dgqzylzs", "单个取值遗漏走势", true, false, single_value_options},
    {"ts_sjzfdzs", "按期数分段走势", true, false, segment_options},
    {"ts_mlsjfbd", "数据分布图", true, true, distribution_options},
    {"ts_mlsjtyzsd", "田野走势图", true, true, field_options},
}};

} // namespace

std::span<const chart_tab_info> chart_tabs() {
    return tabs;
}

const chart_tab_info* chart_tab_named(std::string_view object_name) {
    // A linear search in tab order; an unknown name gives nullptr.
    for (const chart_tab_info& tab : tabs)
        if (tab.object_name == object_name) return &tab;
    return nullptr;
}

} // namespace ternivo::views
