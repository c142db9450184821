#pragma once

namespace ternivo::ui {

class window_registry;

/// Registers every window the program has, and how they are joined once created. A new window
/// joins with one line in windows.cpp.
void register_windows(window_registry& windows);

} // namespace ternivo::ui
