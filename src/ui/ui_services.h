#pragma once

namespace ternivo::shell {
class app_session;
}

namespace ternivo::ui {

class prompts;
class window_registry;

/// What every window is given: the shared session, the desktop prompts and the other windows.
struct ui_services {
    shell::app_session& session;
    prompts& io;
    window_registry& windows;
};

} // namespace ternivo::ui
