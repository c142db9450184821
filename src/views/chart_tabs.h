#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace ternivo::views {

/// One tab of 指标剖析's result window, in the window's order: its object name (which `ternivo-cli
/// chart` takes as the tab's name), caption, whether it plots a window of draws at the views'
/// position, and the options the command line takes for its settings. Tabs the command line does
/// not print (the statistics and grid tabs) have `printed` false.
struct chart_tab_info {
    std::string_view object_name;
    std::string_view caption;
    bool printed;
    bool windowed;
    std::span<const std::string_view> options;
};

/// Every tab, in order: the window builds its tabs from this list and the command line its `chart`
/// tabs, so the two never differ.
std::span<const chart_tab_info> chart_tabs();

/// The tab with `object_name`, if any.
const chart_tab_info* chart_tab_named(std::string_view object_name);

} // namespace ternivo::views
