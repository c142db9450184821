#pragma once

#include "filter/choosers.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ternivo::ui {

class window_registry;

/// Opens the chooser dialog a request names (value, type or list chooser) and returns the chosen
/// values on 确定; nothing on 取消 or when the dialog is not registered.
std::optional<std::vector<int>> open_chooser(window_registry& windows, const chooser_request& request);

/// Chosen values as the condition logic stores them.
inline std::vector<std::int32_t> as_values(const std::vector<int>& chosen) {
    return {chosen.begin(), chosen.end()};
}

} // namespace ternivo::ui
