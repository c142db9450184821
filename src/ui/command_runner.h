#pragma once

#include "prompts.h"
#include "text.h"

#include "core/error.h"

#include <QLabel>

#include <exception>
#include <optional>
#include <string>
#include <type_traits>

namespace ternivo::ui {

/// Runs one command of a window: its failure is shown in the error box, a text it returns (a
/// string, or an optional one) in a message box. No exception leaves the command, so none reaches
/// Qt's event loop. Returns whether the command succeeded.
template <class Command> bool run_command(QWidget* parent, prompts& io, Command&& command) {
    try {
        if constexpr (std::is_void_v<decltype(command())>) {
            command();
        } else {
            const std::string message = std::optional<std::string>(command()).value_or(std::string());
            if (!message.empty()) io.inform(parent, qstr(message));
        }
        return true;
    } catch (const error& e) {
        io.fail(parent, qstr(e.what()));
    } catch (const std::exception& e) {
        io.fail(parent, qstr(e.what()));
    }
    return false;
}

/// Runs a command whose success is told without a click: the text it returns (a string, or an
/// optional one) replaces the window's status line, and a failure shows the error box and empties
/// the line. Returns whether the command succeeded.
template <class Command> bool run_noted(QWidget* parent, prompts& io, QLabel* status, Command&& command) {
    std::string note;
    const bool done = run_command(
        parent, io, [&] { note = std::optional<std::string>(command()).value_or(std::string()); });
    status->setText(done ? qstr(note) : QString());
    return done;
}

} // namespace ternivo::ui
