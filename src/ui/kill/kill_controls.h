#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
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
/// The controls every tab of 智能荐杀 lays out alike, made by the tab with their object names.
struct kill_page_controls {
    std::vector<std::pair<QString, QComboBox*>> boxes; ///< in a row, each after its caption
    QLineEdit* edit = nullptr; ///< in the formula line with 确认修改, 辅助输入
    QPushButton* save = nullptr;
    QPushButton* helper = nullptr;
    std::vector<QPushButton*> buttons; ///< the command buttons, in a row
    QPlainTextEdit* memo = nullptr;    ///< at the right of the three rows
};

/// Lays out a tab: the grid above the group of controls (boxes, formula line, buttons, the memo
/// at the right over `memo_rows` rows), the status line `l_status` below. Returns the group's
/// layout, whose row 3 and below the tab may use, and the status line.
std::pair<QGridLayout*, QLabel*> lay_out_kill_page(QWidget* page, QWidget* grid, QGroupBox* group,
                                                   const kill_page_controls& controls, int memo_rows);

/// The auxiliary input `Tf_fzsr`, emptied and shown modally; on OK its formula goes into `edit`.
/// Returns whether the user chose OK.
bool ask_helper_input(ui_services& services, QLineEdit* edit);

} // namespace ternivo::ui
