#pragma once

#include "settings_store.h"

#include <optional>
#include <string_view>

namespace ternivo::shell {

/// Where a window stood on the screen and its size, in screen pixels.
struct window_place {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Whether the window comes back where the user left it. The command bar keeps its fixed place
/// across the top of the screen; the splash and the wait banner are centred each time, the notice
/// placed at the bottom right.
bool remembers_place(std::string_view window);

/// `place` moved and shrunk as little as needed to lie wholly inside `area` (a screen's free area,
/// given as a place): a place saved on a larger screen still fits a smaller one.
window_place fitted_place(window_place place, const window_place& area);

/// The place saved for `window` (keys "<window>/x", "/y", "/width", "/height"), when complete.
std::optional<window_place> saved_place(const settings_store& store, std::string_view window);
void save_place(settings_store& store, std::string_view window, const window_place& place);

} // namespace ternivo::shell
