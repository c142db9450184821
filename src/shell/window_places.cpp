/*
 * Stores window positions and sizes in the settings store under keys of the form
 * "<window>/<part>", and keeps a restored place on screen. saved_place yields a place only when
 * all four integers are present and the size is positive. fitted_place then shrinks and shifts
 * that place into a screen's area, and save_place writes the four values back.
 */
#include "window_places.h"

#include <algorithm>
#include <string>

namespace ternivo::shell {

namespace {

std::string key(std::string_view window, std::string_view part) {
    return std::string(window) + "/" + std::string(part);
}

} // namespace

bool remembers_place(std::string_view window) {
    // The four windows named here are placed by other means; every other name, an empty one
    // included, remembers its place.
    return window != "Tf_main" && window != "Tf_runpic" && window != "Tf_showpic" && window != "Tf_inform";
}

window_place fitted_place(window_place place, const window_place& area) {
    place.width = std::clamp(place.width, 1, std::max(1, area.width));
    place.height = std::clamp(place.height, 1, std::max(1, area.height));
    // The width is clamped before x, so the upper bound is never below area.x. Example: area x 0
    // width 800, place x 50 width 900 gives width 800, then x is clamped to [0, 0] and becomes 0.
    place.x = std::clamp(place.x, area.x, area.x + std::max(1, area.width) - place.width);
    place.y = std::clamp(place.y, area.y, area.y + std::max(1, area.height) - place.height);
    return place;
}

std::optional<window_place> saved_place(const settings_store& store, std::string_view window) {
    const auto x = store.get_int(key(window, "x"));
    const auto y = store.get_int(key(window, "y"));
    const auto width = store.get_int(key(window, "width"));
    const auto height = store.get_int(key(window, "height"));
    if (!x || !y || !width || !height || *width <= 0 || *height <= 0) return std::nullopt;
    return window_place{*x, *y, *width, *height};
}

void save_place(settings_store& store, std::string_view window, const window_place& place) {
    store.set_int(key(window, "x"), place.x);
    store.set_int(key(window, "y"), place.y);
    store.set_int(key(window, "width"), place.width);
    store.set_int(key(window, "height"), place.height);
}

} // namespace ternivo::shell
