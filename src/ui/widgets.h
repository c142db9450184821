#pragma once

#include <QPushButton>
#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;

namespace ternivo::ui {

/// Gives a new widget the object name users, tests and saved settings know it by, and returns it.
template <class Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

/// A named push button that runs `command` of `owner` when clicked.
template <class Owner>
QPushButton* command_button(const char* name, const QString& caption, Owner* owner, void (Owner::*command)(),
                            QWidget* parent) {
    auto* button = named(new QPushButton(caption, parent), name);
    QObject::connect(button, &QPushButton::clicked, owner, command);
    return button;
}

/// The part of the primary screen a window is centred on: all of it, or what panels leave free.
enum class screen_part { whole, available };

/// The status line `l_status` of a window: one line of text telling what the last command did,
/// which needs no click (see run_noted). It is the status line of `parent` (set_status_line).
QLabel* make_status_line(QWidget* parent);

/// Makes `line` the status line of `part`: what the parts inside it report through show_status
/// goes there.
void set_status_line(QWidget* part, QLabel* line);
/// The status line of the nearest part around `from`, up to its window, that has one; nullptr when
/// none has.
QLabel* status_line_of(const QWidget* from);

/// Moves a window to the middle of the primary screen (nowhere without a screen).
void centre_on_screen(QWidget* window, screen_part part);

/// Shows a window that announces work (a splash, the wait banner) and paints it at once; it handles
/// no events and waits for nothing.
void show_before_blocking_work(QWidget* window);

/// Replaces the items of a list box by these lines.
void show_lines(QListWidget* list, const std::vector<std::string>& lines);

/// The index of the selected line of a list box; nothing when no line is selected.
std::optional<std::size_t> selected_line(const QListWidget* list);

/// Sets an edit's text when it differs, showing the beginning of a long text; leaves the edit (and
/// its cursor) alone otherwise.
void set_text_if_changed(QLineEdit* edit, const std::string& text);

} // namespace ternivo::ui
