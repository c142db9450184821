#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace ternivo::ui {

struct ui_services;

/// What the kill tabs build alike.

/// A combo box with an object name; an editable one takes typed text as well as a pick.
QComboBox* make_box(QWidget* parent, const QString& name, bool editable);
/// Calls `chosen` with the box's text when the user picks an entry, or types one and presses
/// Enter (a typed text that is no entry included, so the command can refuse it).
void on_choice(QComboBox* box, QObject* context, std::function<void(const QString&)> chosen);
/// Sets the box's entries to "1" … "count" unless it already holds them.
void set_number_items(QComboBox* box, int count);
/// "方案一" … "方案二十".
QStringList scheme_names();
/// The read-only, pale green memo with a vertical scroll bar.
QPlainTextEdit* make_memo(QWidget* parent, const QString& name);
QPushButton* make_button(QWidget* parent, const QString& name, const QString& caption);
/// The auxiliary input `Tf_fzsr`, emptied and shown modally; on OK its formula goes into `edit`.
/// Returns whether the user chose OK.
bool ask_helper_input(ui_services& services, QLineEdit* edit);

} // namespace ternivo::ui
