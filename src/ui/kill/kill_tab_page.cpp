/*
 * Builds one kill kind's tab and keeps it in step with kill_recommender, which owns all of the
 * tab's state. Each user action calls one recommender command through run, which reports the
 * result. refresh then copies the kind's tab state back into the boxes, the edit, the memo and,
 * when asked, the grid. Both search dialogs get refresh(true) as their callback, so a formula they
 * put or a scheme they save shows at once.
 */
#include "kill_tab_page.h"

#include "formula_search_dialog.h"
#include "kill_controls.h"
#include "kill_grid_view.h"
#include "kill_tab_names.h"
#include "search_options_bar.h"

#include "ui/command_runner.h"
#include "ui/table_export.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/widgets.h"

#include "kill/kill_notes.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <tuple>

namespace ternivo::ui {

namespace {

QString name(std::string_view object_name) {
    return qstr(object_name);
}

} // namespace

kill_tab_page::kill_tab_page(ui_services& services, kill_recommender& logic, kill_kind kind,
                             QAbstractItemModel* start_draws, std::function<void(kill_kind)> export_to_filter,
                             QWidget* parent)
    : QWidget(parent), m_services(services), m_logic(logic), m_kind(kind) {
    const kill_kind_info& k = info(kind);
    const kill_tab_names& names = names_of(kind);
    setObjectName(name(names.tab));

    m_grid = new kill_grid_view(this);
    m_grid->setObjectName(name(names.grid));
    add_table_exports(m_grid, services, m_grid->objectName());
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("gb_") + name(k.key));

    m_start = make_box(group, name(names.start_draw), true);
    m_start->setModel(start_draws);
    m_scheme = make_box(group, name(names.scheme), false);
    // The entries are the 20 scheme names in order, so index i is scheme i + 1.
    m_scheme->addItems(scheme_names());
    m_count = make_box(group, name(names.count), true);
    // The box offers 1 to the kind's formula_count; refresh narrows this for a custom selfsh
    // scheme.
    set_number_items(m_count, k.formula_count);
    m_number = make_box(group, name(names.number), true);
    m_edit = new QLineEdit(group);
    m_edit->setObjectName(name(names.edit));
    // With an empty start name there is no 开始分析 button, and each later use of m_run checks for it.
    if (!names.start.empty()) m_run = make_button(group, name(names.start), QStringLiteral("开始分析"));
    m_save = make_button(group, name(names.save), QStringLiteral("确认修改"));
    auto* helper = make_button(group, name(names.helper), QStringLiteral("辅助输入"));
    m_search =
        make_button(group, QStringLiteral("b_%1_search").arg(name(k.key)), QStringLiteral("单个公式搜索   "));
    m_rebuild =
        make_button(group, QStringLiteral("b_%1_rebuild").arg(name(k.key)), QStringLiteral("优化当前方案"));
    m_export = make_button(group, name(names.export_button), QStringLiteral("预测结果转至过滤"));
    m_export->setEnabled(exports_kills(kind));
    m_export->setVisible(kind != kill_kind::lwr);
    m_memo = make_memo(group, name(names.memo));
    m_memo->setFixedWidth(300);
    m_memo->setMaximumHeight(96);
    kill_page_controls controls;
    controls.boxes = {{QStringLiteral("起始期"), m_start},
                      {QStringLiteral("当前方案"), m_scheme},
                      {QStringLiteral("使用公式个数"), m_count},
                      {QStringLiteral("公式序号"), m_number}};
    controls.edit = m_edit;
    controls.save = m_save;
    controls.helper = helper;
    if (m_run) controls.buttons.push_back(m_run);
    controls.buttons.insert(controls.buttons.end(), {m_search, m_rebuild, m_export});
    controls.memo = m_memo;
    // The memo spans 4 rows, one more than the three control rows, and reaches into the rows the
    // returned layout leaves to the tab.
    std::tie(m_controls, m_status) = lay_out_kill_page(this, m_grid, group, controls, 4);

    on_choice(m_count, this, [this](const QString& text) { choose_count(text); });
    on_choice(m_number, this, [this](const QString& text) { choose_number(text); });
    on_choice(m_start, this, [this](const QString& text) { choose_start(text); });
    connect(m_scheme, &QComboBox::activated, this, [this](int index) {
        // The index is raised by 1 because scheme numbers start at 1; refresh applies t.scheme - 1
        // the other way.
        run([this, index] { return m_logic.choose_scheme(m_kind, index + 1); }, true);
    });
    // textEdited fires only for typing, so refresh's setText does not echo back into the
    // recommender.
    connect(m_edit, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_logic.set_edit_text(m_kind, utf8(text)); });
    if (m_run)
        connect(m_run, &QPushButton::clicked, this,
                [this] { run([this] { return m_logic.run(m_kind); }, true); });
    connect(m_save, &QPushButton::clicked, this, [this] {
        const kill_tab_state& t = m_logic.tab(m_kind);
        // The note is built before confirm_edit from the slot being edited. A refused edit clears
        // the status line.
        const std::string saved = saved_formula_note(t.scheme, t.number);
        note(run([this] { return m_logic.confirm_edit(m_kind); }, true) ? saved : std::string());
    });
    connect(helper, &QPushButton::clicked, this, &kill_tab_page::helper_input);
    connect(m_search, &QPushButton::clicked, this, &kill_tab_page::open_search);
    connect(m_rebuild, &QPushButton::clicked, this, &kill_tab_page::open_rebuild);
    connect(m_export, &QPushButton::clicked, this, [this, export_to_filter] { export_to_filter(m_kind); });
    // The memo for the pressed row is shown from its top, with the focus on the memo.
    connect(m_grid, &kill_grid_view::row_pressed, this, [this](int row) {
        m_logic.click_row(m_kind, row);
        m_memo->setPlainText(qstr(m_logic.tab(m_kind).memo));
        m_memo->setFocus();
        m_memo->moveCursor(QTextCursor::Start);
    });

    refresh(true);
}

bool kill_tab_page::run(const std::function<command_message()>& command, bool grid_changes) {
    const bool done = run_command(this, m_services.io, [&] { return command().value_or(std::string()); });
    // refresh runs even after a failed command, so a refused entry is replaced by the
    // recommender's state.
    refresh(grid_changes);
    if (grid_changes) m_grid->setFocus();
    return done;
}

void kill_tab_page::note(const std::string& text) {
    m_status->setText(qstr(text));
}

void kill_tab_page::choose_count(const QString& text) {
    run([&] { return m_logic.choose_count(m_kind, utf8(text)); }, true);
}

void kill_tab_page::choose_number(const QString& text) {
    // A number choice carries no message and does not redraw the grid.
    run(
        [&]() -> command_message {
            m_logic.choose_number(m_kind, utf8(text));
            return std::nullopt;
        },
        false);
}

void kill_tab_page::choose_start(const QString& text) {
    run([&] { return m_logic.choose_start(m_kind, utf8(text)); }, true);
}

void kill_tab_page::helper_input() {
    // m_edit was set from code and so emitted no textEdited; its new text is handed on here
    // instead.
    if (ask_helper_input(m_services, m_edit)) m_logic.set_edit_text(m_kind, utf8(m_edit->text()));
}

void kill_tab_page::open_search() {
    // The dialog is parented to the tab, and its callback redraws the grid after a change.
    open_search_window(new formula_search_dialog(
        search_use::single, m_services, m_logic, m_kind, [this] { refresh(true); }, this));
}

void kill_tab_page::open_rebuild() {
    open_search_window(new formula_search_dialog(
        search_use::rebuild, m_services, m_logic, m_kind, [this] { refresh(true); }, this));
}

void kill_tab_page::refresh(bool grid_changed) {
    const kill_tab_state& t = m_logic.tab(m_kind);
    // The four boxes are blocked so that setting them from the state emits none of their signals.
    const QSignalBlocker b1(m_start), b2(m_scheme), b3(m_count), b4(m_number);
    m_scheme->setCurrentIndex(t.scheme - 1);
    if (m_kind == kill_kind::selfsh && m_logic.custom()) {
        // A custom kill's scheme holds fewer formulas than the kind allows: the box offers those.
        const scheme_table& schemes = m_logic.schemes(m_kind);
        int filled = 0;
        // Counts the filled formulas in a row from 1. With formulas 1 to 3 filled and 4 empty,
        // filled is 3 and the box offers 1 to 3; an empty scheme still offers 1.
        while (filled < info(m_kind).formula_count && !schemes.formula(t.scheme, filled + 1).empty())
            ++filled;
        set_number_items(m_count, std::max(filled, 1));
    }
    m_count->setEditText(QString::number(t.count));
    set_number_items(m_number, t.count);
    m_number->setEditText(QString::number(t.number));
    const QString start = qstr(t.start);
    // A start that is not in the list is still shown as edit text; a listed one is also selected.
    const int at = m_start->findText(start);
    if (at >= 0) m_start->setCurrentIndex(at);
    m_start->setEditText(start);
    // The edit and the memo are set only when they differ, so a refresh leaves the caret in typed
    // text and the memo's scroll position alone.
    if (m_edit->text() != qstr(t.edit)) m_edit->setText(qstr(t.edit));
    if (m_memo->toPlainText() != qstr(t.memo)) m_memo->setPlainText(qstr(t.memo));
    // The grid is rebuilt only on request, since show_grid copies it, resets the column widths and
    // scrolls to the last row.
    if (grid_changed) m_grid->show_grid(t.grid);
}

void kill_tab_page::enable_custom_controls(bool enabled) {
    // The run button, the edit and 辅助输入 are not in this list and keep their state.
    for (QWidget* w : std::initializer_list<QWidget*>{m_start, m_count, m_number, m_scheme, m_save, m_export,
                                                      m_search, m_rebuild})
        w->setEnabled(enabled);
}

} // namespace ternivo::ui
