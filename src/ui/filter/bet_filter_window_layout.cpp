/*
 * Builds the bet filter window's sections: the digit and bet-type box, one scrolling grid per
 * condition tab, the tolerance and run row, the history-check row, and the result box. Each
 * control is wired either straight to a setter of m_logic (bet type, tolerance) or to a window
 * method that carries out the command. The widgets that later show the logic's state are kept in
 * the window's members (m_digit_edits, m_conditions, m_tolerance, m_model and the others).
 * make_condition_page writes into m_conditions by table index, so m_conditions must already hold
 * one entry per standard condition before any page is built. make_check_controls also creates both
 * task runners, whose released signals end the matching wait scopes.
 */
#include "bet_filter_window.h"

#include "custom_condition_page.h"
#include "dan_ma_two_code_page.h"
#include "filter_check_window.h"
#include "number_list_dialog.h"
#include "open_chooser.h"
#include "result_actions_bar.h"
#include "result_grid_model.h"
#include "save_layout_dialog.h"

#include "ui/command_runner.h"
#include "ui/table_export.h"
#include "ui/task_runner.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/widgets.h"
#include "ui/window_placing.h"
#include "ui/window_registry.h"
#include "ui/wrapping_tab_widget.h"

#include "filter/condition_file.h"
#include "filter/condition_table.h"
#include "filter/filter_notes.h"
#include "ledger/filter_plan.h"
#include "shell/app_session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

#include <exception>

#include <chrono>

// The controls of the bet filter window and their layout.
namespace ternivo::ui {

namespace {

// Fixed pixel widths of the grid's two columns; make_results adds both to the grid's minimum width
// together with the scroll bar and frame, so both columns fit without a horizontal scroll.
constexpr int number_column_width = 83;
constexpr int digits_column_width = 202;

} // namespace

// --- building

QWidget* bet_filter_window::make_bet_controls() {
    auto* box = named(new QGroupBox(QStringLiteral("选号投注"), this), "gb_tz");
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(3);

    // The three arrays are indexed by position p, in the order hundreds, tens, units, which is the
    // same order as m_digit_edits and the argument of choose_digits(p).
    static constexpr std::array<const char*, 3> edit_names = {"e_bai", "e_shi", "e_ge"};
    static constexpr std::array<const char*, 3> button_names = {"b_bai", "b_shi", "b_ge"};
    static constexpr std::array<const char*, 3> captions = {"百位：", "十位：", "个位："};
    for (std::size_t p = 0; p < 3; ++p) {
        auto* edit = named(new QLineEdit(box), edit_names[p]);
        // The edit is read-only, so a position's digits change only through its "..." button.
        edit->setReadOnly(true);
        // Wide enough for all ten digits.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(qstr(digit_set::full_text)) + 16);
        m_digit_edits[p] = edit;
        auto* b = named(new QPushButton(QStringLiteral("..."), box), button_names[p]);
        b->setFixedWidth(28);
        // p is captured by value, so each button passes its own position rather than the loop's
        // last value.
        connect(b, &QPushButton::clicked, this, [this, p] { choose_digits(p); });
        const int row = static_cast<int>(p);
        grid->addWidget(new QLabel(QString::fromUtf8(captions[p]), box), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(b, row, 2);
    }

    // The bet-type radio buttons are all children of box, so they form one exclusive set. They are
    // laid out two per row: k=0 and 1 go in row 0, k=2 and 3 in row 1, and so on, with an odd k in
    // column 1.
    auto* types = new QGridLayout;
    for (std::size_t k = 0; k < bet_types.size(); ++k) {
        const bet_type_info& info = bet_types[k];
        auto* rb = new QRadioButton(qstr(info.caption), box);
        rb->setObjectName(qstr(info.object_name));
        // The initial tick is set before connect, so building the window never calls set_bet_type;
        // the logic's current type decides which button starts ticked.
        rb->setChecked(info.type == m_logic.type());
        const bet_type type = info.type;
        // toggled fires for both the button turned off and the one turned on, so only on==true
        // sets the type; one click therefore sets it once.
        connect(rb, &QRadioButton::toggled, this, [this, type](bool on) {
            if (on) m_logic.set_bet_type(type);
        });
        types->addWidget(rb, static_cast<int>(k / 2), static_cast<int>(k % 2));
    }
    // The type grid spans rows 0 and 1 in column 4. Column 3 is a 16-pixel gap after the "..."
    // buttons, and the stretch in column 5 keeps everything to the left.
    grid->addLayout(types, 0, 4, 2, 1);
    grid->setColumnMinimumWidth(3, 16);
    grid->setColumnStretch(5, 1);

    auto* random = new QHBoxLayout;
    random->addWidget(
        command_button("b_random", QStringLiteral("随机生成  "), this, &bet_filter_window::random_bets, box));
    // The count field starts at "1" and is sized for five digits plus 12 pixels.
    m_random_count = named(new QLineEdit(QStringLiteral("1"), box), "e_random");
    m_random_count->setFixedWidth(m_random_count->fontMetrics().horizontalAdvance(QStringLiteral("00000")) +
                                  12);
    random->addWidget(m_random_count);
    random->addStretch();
    grid->addLayout(random, 2, 4);

    auto* commands = new QHBoxLayout;
    commands->addWidget(
        command_button("b_tz", QStringLiteral("投注"), this, &bet_filter_window::generate_bets, box));
    commands->addWidget(
        command_button("b_add", QStringLiteral("添加  "), this, &bet_filter_window::add_numbers, box));
    commands->addWidget(
        command_button("b_delete", QStringLiteral("滤除"), this, &bet_filter_window::remove_numbers, box));
    commands->addWidget(command_button("b_dconvtoz", QStringLiteral("单转组"), this,
                                       &bet_filter_window::single_to_group, box));
    commands->addWidget(command_button("b_zconvtod", QStringLiteral("组转单"), this,
                                       &bet_filter_window::group_to_single, box));
    commands->addStretch();
    // The command row spans all six columns in row 3, under the digits and the types.
    grid->addLayout(commands, 3, 0, 1, 6);
    return box;
}

// The page for condition tab `tab` counts from 0, so tab 0 is named ts_conditions1. Only the table
// entries with this tab are placed. Each one's controls go into m_conditions at its table index,
// so the index given to tick_condition, tick_condition_tolerance and choose_condition_values is
// the table index, not the position on the page.
QWidget* bet_filter_window::make_condition_page(int tab) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ts_conditions%1").arg(tab + 1));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);

    const auto table = standard_conditions();
    std::vector<std::size_t> on_page;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].tab == tab) on_page.push_back(i);
    // Two columns of conditions, the first one filled first.
    const std::size_t rows = (on_page.size() + 1) / 2;
    // A condition takes four columns, and the fifth column of each group is the gap before the
    // next group.
    constexpr int columns_per_condition = 5; // box, edit, button, 容错, gap
    for (std::size_t k = 0; k < on_page.size(); ++k) {
        const std::size_t i = on_page[k];
        const standard_condition& c = table[i];
        condition_controls& controls = m_conditions[i];
        controls.enabled = new QCheckBox(qstr(c.caption), page);
        controls.enabled->setObjectName(qstr(check_box_name(c)));
        controls.values = new QLineEdit(page);
        controls.values->setObjectName(qstr(edit_name(c)));
        controls.values->setReadOnly(true);
        controls.values->setMinimumWidth(70);
        controls.choose = new QPushButton(QStringLiteral("..."), page);
        controls.choose->setObjectName(qstr(button_name(c)));
        controls.choose->setFixedWidth(26);
        controls.tolerated = new QCheckBox(QStringLiteral("容错"), page);
        controls.tolerated->setObjectName(qstr(tolerance_box_name(c)));
        connect(controls.enabled, &QCheckBox::toggled, this, [this, i](bool on) { tick_condition(i, on); });
        connect(controls.tolerated, &QCheckBox::toggled, this,
                [this, i](bool on) { tick_condition_tolerance(i, on); });
        connect(controls.choose, &QPushButton::clicked, this, [this, i] { choose_condition_values(i); });

        // The first column is filled top to bottom before the second one starts. For example, with
        // 7 conditions rows is 4, so k=5 lands in row 1 at column 5. With no conditions on a page
        // the loop never runs, so k % rows never divides by zero.
        const int row = static_cast<int>(k % rows);
        const int column = static_cast<int>(k / rows) * columns_per_condition;
        grid->addWidget(controls.enabled, row, column);
        grid->addWidget(controls.values, row, column + 1);
        grid->addWidget(controls.choose, row, column + 2);
        grid->addWidget(controls.tolerated, row, column + 3);
    }
    // Column 4 is the empty gap between the two groups. Columns 1 and 6 are the value edits of
    // each group, so they take the spare width.
    grid->setColumnMinimumWidth(4, 10);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(6, 1);
    // The stretch row under the last condition keeps the conditions at the top when the page is
    // taller than they are.
    grid->setRowStretch(static_cast<int>(rows), 1);
    scroll->setWidget(page);
    return scroll;
}

QWidget* bet_filter_window::make_run_controls() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tolerance = named(new QCheckBox(QStringLiteral("可容错个数"), row), "cb_rcnum");
    m_tolerance_limit = named(new QComboBox(row), "combo_rcnum");
    m_tolerance_limit->setEditable(true);
    for (int n = 0; n <= 10; ++n)
        m_tolerance_limit->addItem(QString::number(n));
    m_tolerance_limit->setMinimumWidth(
        m_tolerance_limit->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 40);
    // The logic is updated first, so show_tolerance shows the new state.
    connect(m_tolerance, &QCheckBox::toggled, this, [this](bool on) {
        m_logic.conditions().set_tolerance_limit_enabled(on);
        show_tolerance();
    });
    // Each change of the edit text goes to the logic as raw UTF-8 text; the combo's 0 to 10 items
    // are only suggestions.
    connect(m_tolerance_limit, &QComboBox::editTextChanged, this,
            [this](const QString& text) { m_logic.conditions().set_tolerance_text(utf8(text)); });
    layout->addWidget(m_tolerance);
    layout->addWidget(m_tolerance_limit);
    layout->addStretch();
    layout->addWidget(
        command_button("b_gl", QStringLiteral("过滤"), this, &bet_filter_window::run_filter, row));
    layout->addWidget(
        command_button("b_reset", QStringLiteral("重置"), this, &bet_filter_window::reset_conditions, row));
    layout->addWidget(command_button("b_savegltj", QStringLiteral("保存条件   "), this,
                                     &bet_filter_window::save_conditions, row));
    layout->addWidget(command_button("b_loadgltj", QStringLiteral(" 载入条件   "), this,
                                     &bet_filter_window::load_conditions, row));
    return row;
}

QWidget* bet_filter_window::make_check_controls() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("验证期数"), row));
    m_check_period = named(new QComboBox(row), "combo_lsyz");
    for (const int period : filter_check_periods)
        m_check_period->addItem(QString::number(period));
    // On this non-editable combo, setCurrentText selects the item with the default's text. If no
    // item matches, the first item stays selected.
    m_check_period->setCurrentText(QString::number(default_filter_check_period));
    layout->addWidget(m_check_period);
    layout->addWidget(
        command_button("b_lsyz", qstr(filter_check_caption), this, &bet_filter_window::check_history, row));
    m_check_progress = named(new QProgressBar(row), "pb_lsyz");
    m_check_cancel = named(new QPushButton(QStringLiteral("取消"), row), "b_lsyz_cancel");
    layout->addWidget(m_check_progress, 1);
    layout->addWidget(m_check_cancel);
    // Shown only while a check runs, when they are all of the window that takes clicks.
    m_check_task = new task_runner(this, m_check_progress, m_check_cancel, true);
    connect(m_check_task, &task_runner::released, this, [this] { m_check_waiting.reset(); });
    // 过滤 runs as a task too: the window is disabled while it runs.
    m_filter_task = new task_runner(this, nullptr, nullptr);
    connect(m_filter_task, &task_runner::released, this, [this] { m_filter_waiting.reset(); });
    layout->addStretch();
    return row;
}

QWidget* bet_filter_window::make_results() {
    auto* box = named(new QGroupBox(QStringLiteral("投注结果"), this), "GroupBox3");
    // The model is parented to the group box, so Qt deletes it together with the box.
    m_model = new result_grid_model(box);
    m_grid = named(new QTableView(box), "sg");
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Whole-row, single selection gives selected_result_row at most one row to read.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    // The row header is hidden, and each row is six pixels taller than the font.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    // The number column takes the room the window gives the grid beyond its two columns.
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->setColumnWidth(0, number_column_width);
    m_grid->setColumnWidth(1, digits_column_width);
    // Column 0 keeps its fixed width and section 1 stretches. The minimum width below is both
    // column widths plus the vertical scroll bar, two frame widths and two pixels.
    m_grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grid->setMinimumWidth(number_column_width + digits_column_width +
                            m_grid->verticalScrollBar()->sizeHint().width() + 2 * m_grid->frameWidth() + 2);
    m_count = named(new QLabel(box), "l_tz");
    m_amount = named(new QLabel(box), "l_tzje");

    auto* layout = new QVBoxLayout(box);
    layout->addWidget(m_grid, 1);
    auto* labels = new QHBoxLayout;
    labels->addWidget(m_count);
    labels->addStretch();
    labels->addWidget(m_amount);
    layout->addLayout(labels);
    auto* buttons = new QGridLayout;
    buttons->addWidget(command_button("b_crycq", QStringLiteral("存入预测区   "), this,
                                      &bet_filter_window::store_prediction, box),
                       0, 0);
    buttons->addWidget(command_button("b_qcycq", QStringLiteral("清除预测区   "), this,
                                      &bet_filter_window::clear_prediction, box),
                       0, 1);
    buttons->addWidget(command_button("b_savetz", QStringLiteral("保存投注   "), this,
                                      &bet_filter_window::save_results, box),
                       1, 0);
    buttons->addWidget(
        command_button("b_drhm", QStringLiteral("导入号码  "), this, &bet_filter_window::import_numbers, box),
        1, 1);
    // "记入投注记录": the result list goes to the bet ledger with the plan that made it.
    auto* record = named(new QPushButton(QStringLiteral("记入投注记录"), box), "b_jrtzjl");
    connect(record, &QPushButton::clicked, this, [this] {
        // With no results, the user is told so and no record is emitted.
        if (m_logic.results().empty()) return m_services.io.inform(this, qstr(no_bets_message));
        // The draft is built from the logic's state at the moment of the click, not from the rows
        // shown in the grid.
        emit record_requested(record_from_filter(m_logic));
    });
    buttons->addWidget(record, 2, 0, 1, 2);
    layout->addLayout(buttons);
    // 生成投注单, 大底运算 and 粘贴号码 take the results further.
    auto* actions = new result_actions_bar(m_services, m_logic, box);
    connect(actions, &result_actions_bar::list_operations_requested, this,
            &bet_filter_window::list_operations_requested);
    connect(actions, &result_actions_bar::numbers_taken, this, &bet_filter_window::show_results);
    layout->addWidget(actions);
    m_status = make_status_line(box);
    layout->addWidget(m_status);
    return box;
}

} // namespace ternivo::ui
