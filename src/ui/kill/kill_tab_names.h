#pragma once

#include "kill/kill_kinds.h"

#include <string_view>

namespace ternivo::ui {

/// The object names of the controls of a kill kind's tab in 智能荐杀.
struct kill_tab_names {
    std::string_view tab, grid, scheme, count, number, edit, start, save, helper, start_draw, memo,
        export_button;
};

const kill_tab_names& names_of(kill_kind kind);

} // namespace ternivo::ui
