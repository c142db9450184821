#include "bet_filter_window.h"

#include "list_chooser_dialog.h"
#include "number_list_dialog.h"
#include "save_layout_dialog.h"
#include "type_chooser_dialog.h"
#include "value_chooser_dialog.h"

#include "ui/command_runner.h"
#include "ui/formula/helper_input_dialog.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/window_registry.h"

#include "filter/condition_file.h"
#include "filter/condition_table.h"
#include "shell/app_session.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace ternivo::ui {

namespace {

constexpr int number_column_width = 83;
constexpr int digits_column_width = 202;

/// The file-dialog filter of a "描述|*.ext" text: its description, which names the pattern.
QString dialog_filter(std::string_view filter) {
    return qstr(filter.substr(0, filter.find('|')));
}

/// A command that returns a message to show, for run_command.
template <class Command> auto with_message(Command command) {
    return [command] { return command().value_or(std::string()); };
}

template <class Widget> Widget* named(Widget* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

std::vector<std::int32_t> as_values(const std::vector<int>& chosen) {
    return {chosen.begin(), chosen.end()};
}

std::optional<std::size_t> selected_line(const QListWidget* list) {
    if (list->selectedItems().isEmpty()) return std::nullopt;
    return static_cast<std::size_t>(list->currentRow());
}

void show_lines(QListWidget* list, const std::vector<std::string>& lines) {
    list->clear();
    for (const std::string& line : lines)
        list->addItem(qstr(line));
}

void set_text_if_changed(QLineEdit* edit, const std::string& text) {
    const QString q = qstr(text);
    if (edit->text() == q) return;
    edit->setText(q);
    // A long list of values shows its beginning.
    edit->setCursorPosition(0);
}

} // namespace

/// The result grid `sg`: 序号 and 号码 of every result, converted when a cell is painted.
class result_grid_model final : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    void set_rows(std::vector<std::pair<std::string, std::string>> rows) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    void set_headers(const QString& first, const QString& second) {
        m_headers = {first, second};
        emit headerDataChanged(Qt::Horizontal, 0, 1);
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        const auto& row = m_rows[static_cast<std::size_t>(index.row())];
        return qstr(index.column() == 0 ? row.first : row.second);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 1) return {};
        return m_headers[static_cast<std::size_t>(section)];
    }

  private:
    std::vector<std::pair<std::string, std::string>> m_rows;
    std::array<QString, 2> m_headers;
};

bet_filter_window::bet_filter_window(ui_services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services),
      m_logic(services.session.table(), services.session.lwr()) {
    setWindowTitle(qstr(m_logic.caption()));

    m_pages = named(new QTabWidget(this), "PageControl1");
    m_pages->setUsesScrollButtons(true);
    m_conditions.resize(standard_condition_count);
    for (int tab = 0; tab < static_cast<int>(condition_tabs.size()); ++tab)
        m_pages->addTab(make_condition_page(tab), qstr(condition_tabs[static_cast<std::size_t>(tab)]));
    m_pages->addTab(make_custom_page(), QStringLiteral("自定义指标"));
    m_pages->addTab(make_rules_page(), QStringLiteral("胆码及二码"));
    m_pages->setCurrentIndex(0);

    auto* left = new QVBoxLayout;
    left->addWidget(make_bet_controls());
    left->addWidget(m_pages, 1);
    left->addWidget(make_run_controls());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(left, 1);
    layout->addWidget(make_results());

    show_all_conditions();
    show_results();

    move(0, 60);
    // As large as its contents want, but never beyond the screen below its top at 60.
    QSize size = sizeHint().expandedTo(QSize(1000, 660));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        size = size.boundedTo(QSize(area.width(), area.height() - 60 - 30));
    }
    resize(size);
}

bet_filter_window::~bet_filter_window() = default;

QPushButton* bet_filter_window::make_button(const char* name, const QString& caption,
                                            void (bet_filter_window::*command)(), QWidget* parent) {
    auto* b = named(new QPushButton(caption, parent), name);
    connect(b, &QPushButton::clicked, this, command);
    return b;
}

// --- building

QWidget* bet_filter_window::make_bet_controls() {
    auto* box = named(new QGroupBox(QStringLiteral("选号投注"), this), "gb_tz");
    auto* grid = new QGridLayout(box);
    grid->setVerticalSpacing(3);

    static constexpr std::array<const char*, 3> edit_names = {"e_bai", "e_shi", "e_ge"};
    static constexpr std::array<const char*, 3> button_names = {"b_bai", "b_shi", "b_ge"};
    static constexpr std::array<const char*, 3> captions = {"百位：", "十位：", "个位："};
    for (std::size_t p = 0; p < 3; ++p) {
        auto* edit = named(new QLineEdit(box), edit_names[p]);
        edit->setReadOnly(true);
        // Wide enough for all ten digits.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(qstr(digit_set::full_text)) + 16);
        m_digit_edits[p] = edit;
        auto* b = named(new QPushButton(QStringLiteral("..."), box), button_names[p]);
        b->setFixedWidth(28);
        connect(b, &QPushButton::clicked, this, [this, p] { choose_digits(p); });
        const int row = static_cast<int>(p);
        grid->addWidget(new QLabel(QString::fromUtf8(captions[p]), box), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(b, row, 2);
    }

    auto* types = new QGridLayout;
    for (std::size_t k = 0; k < bet_types.size(); ++k) {
        const bet_type_info& info = bet_types[k];
        auto* rb = new QRadioButton(qstr(info.caption), box);
        rb->setObjectName(qstr(info.object_name));
        rb->setChecked(info.type == m_logic.type());
        const bet_type type = info.type;
        connect(rb, &QRadioButton::toggled, this, [this, type](bool on) {
            if (on) m_logic.set_bet_type(type);
        });
        types->addWidget(rb, static_cast<int>(k / 2), static_cast<int>(k % 2));
    }
    grid->addLayout(types, 0, 4, 2, 1);
    grid->setColumnMinimumWidth(3, 16);
    grid->setColumnStretch(5, 1);

    auto* random = new QHBoxLayout;
    random->addWidget(
        make_button("b_random", QStringLiteral("随机生成  "), &bet_filter_window::random_bets, box));
    m_random_count = named(new QLineEdit(QStringLiteral("1"), box), "e_random");
    m_random_count->setFixedWidth(m_random_count->fontMetrics().horizontalAdvance(QStringLiteral("00000")) +
                                  12);
    random->addWidget(m_random_count);
    random->addStretch();
    grid->addLayout(random, 2, 4);

    auto* commands = new QHBoxLayout;
    commands->addWidget(make_button("b_tz", QStringLiteral("投注"), &bet_filter_window::generate_bets, box));
    commands->addWidget(make_button("b_add", QStringLiteral("添加  "), &bet_filter_window::add_numbers, box));
    commands->addWidget(
        make_button("b_delete", QStringLiteral("滤除"), &bet_filter_window::remove_numbers, box));
    commands->addWidget(
        make_button("b_dconvtoz", QStringLiteral("单转组"), &bet_filter_window::single_to_group, box));
    commands->addWidget(
        make_button("b_zconvtod", QStringLiteral("组转单"), &bet_filter_window::group_to_single, box));
    commands->addStretch();
    grid->addLayout(commands, 3, 0, 1, 6);
    return box;
}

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

        const int row = static_cast<int>(k % rows);
        const int column = static_cast<int>(k / rows) * columns_per_condition;
        grid->addWidget(controls.enabled, row, column);
        grid->addWidget(controls.values, row, column + 1);
        grid->addWidget(controls.choose, row, column + 2);
        grid->addWidget(controls.tolerated, row, column + 3);
    }
    grid->setColumnMinimumWidth(4, 10);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(6, 1);
    grid->setRowStretch(static_cast<int>(rows), 1);
    scroll->setWidget(page);
    return scroll;
}

QWidget* bet_filter_window::make_custom_page() {
    auto* page = new QWidget;
    page->setObjectName("ts_selfzb");
    m_custom = named(new QCheckBox(QStringLiteral("自定义指标"), page), "cb_selfzb");
    m_custom_formula = named(new QLineEdit(page), "e_selfzb");
    m_custom_values = named(new QLineEdit(page), "e_selfzbqz");
    m_custom_values->setReadOnly(true);
    m_custom_tolerated = named(new QCheckBox(QStringLiteral("容错"), page), "cb_selfzbrc");
    m_custom_list = named(new QListWidget(page), "lb_selfzb");
    m_custom_buttons = {
        make_button("b_fzsr", QStringLiteral(" 辅助输入 "), &bet_filter_window::formula_help, page),
        make_button("b_selfzb", QStringLiteral("取值"), &bet_filter_window::choose_custom_values, page),
        make_button("b_addselfzb", QStringLiteral("添加"), &bet_filter_window::add_custom, page),
        make_button("b_deleteselfzb", QStringLiteral("删除"), &bet_filter_window::delete_custom, page),
    };
    connect(m_custom, &QCheckBox::toggled, this, [this](bool on) {
        m_logic.conditions().set_custom_enabled(on);
        show_custom();
    });
    connect(m_custom_formula, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_logic.conditions().set_custom_formula_text(utf8(text)); });
    connect(m_custom_tolerated, &QCheckBox::toggled, this, [this](bool on) {
        m_logic.conditions().set_custom_tolerated(on);
        show_custom();
    });

    auto* grid = new QGridLayout(page);
    grid->addWidget(m_custom, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("公式或指标名："), page), 1, 0);
    grid->addWidget(m_custom_formula, 1, 1);
    grid->addWidget(m_custom_buttons[0], 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("取值："), page), 2, 0);
    grid->addWidget(m_custom_values, 2, 1);
    grid->addWidget(m_custom_buttons[1], 2, 2);
    grid->addWidget(m_custom_tolerated, 2, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_custom_buttons[2]);
    buttons->addWidget(m_custom_buttons[3]);
    buttons->addStretch();
    grid->addLayout(buttons, 3, 0, 1, 4);
    grid->addWidget(m_custom_list, 4, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
    return page;
}

bet_filter_window::rule_list_controls bet_filter_window::make_rule_list(QGroupBox* group, QVBoxLayout* layout,
                                                                        const char* kind,
                                                                        rule_list_commands commands) {
    const QString k = QString::fromLatin1(kind);
    rule_list_controls c;
    c.retain = new QRadioButton(QStringLiteral("保留"), group);
    c.retain->setObjectName(QStringLiteral("rb_%1_retain").arg(k));
    c.retain->setChecked(true);
    auto* remove = new QRadioButton(QStringLiteral("删除"), group);
    remove->setObjectName(QStringLiteral("rb_%1_delete").arg(k));
    c.tolerated = new QCheckBox(QStringLiteral("容错"), group);
    c.tolerated->setObjectName(QStringLiteral("cb_%1_rc").arg(k));
    c.list = new QListWidget(group);
    c.list->setObjectName(QStringLiteral("lb_%1").arg(k));

    auto* choices = new QHBoxLayout;
    choices->addWidget(c.retain);
    choices->addWidget(remove);
    choices->addWidget(c.tolerated);
    choices->addStretch();
    auto* buttons = new QHBoxLayout;
    const std::array<std::pair<const char*, QString>, 3> defs = {{{"add", QStringLiteral("加入")},
                                                                  {"delete", QStringLiteral("删除")},
                                                                  {"clear", QStringLiteral("全删")}}};
    const std::array<void (bet_filter_window::*)(), 3> handlers = {commands.add, commands.remove,
                                                                   commands.clear};
    for (std::size_t i = 0; i < defs.size(); ++i) {
        auto* b = new QPushButton(defs[i].second, group);
        b->setObjectName(QStringLiteral("b_%1_%2").arg(k, QString::fromLatin1(defs[i].first)));
        connect(b, &QPushButton::clicked, this, handlers[i]);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(choices);
    layout->addLayout(buttons);
    layout->addWidget(c.list, 1);
    return c;
}

QWidget* bet_filter_window::make_rules_page() {
    auto* page = new QWidget;
    page->setObjectName("ts_dmem");

    auto* dm = named(new QGroupBox(QStringLiteral("胆码相关"), page), "gb_dm");
    m_dm_digits = named(new QLineEdit(dm), "e_dm");
    static constexpr std::array<const char*, 4> count_names = {"cb_0", "cb_1", "cb_2", "cb_3"};
    auto* counts = new QHBoxLayout;
    counts->addWidget(new QLabel(QStringLiteral("出现个数:"), dm));
    for (std::size_t k = 0; k < 4; ++k) {
        m_dm_counts[k] = named(new QCheckBox(QStringLiteral("%1个").arg(k), dm), count_names[k]);
        counts->addWidget(m_dm_counts[k]);
    }
    counts->addStretch();
    m_dm_once = named(new QCheckBox(QStringLiteral("号码中多次出现的数字仅计算一次"), dm), "cb_onlyone");
    auto* dm_layout = new QVBoxLayout(dm);
    dm_layout->addWidget(new QLabel(QStringLiteral("不定位胆码（两个胆码间不要间隔）"), dm));
    dm_layout->addWidget(m_dm_digits);
    dm_layout->addLayout(counts);
    dm_layout->addWidget(m_dm_once);
    m_dan_ma = make_rule_list(dm, dm_layout, "dm",
                              {&bet_filter_window::add_dan_ma_rule, &bet_filter_window::delete_dan_ma_rule,
                               &bet_filter_window::clear_dan_ma_rules});

    auto* em = named(new QGroupBox(QStringLiteral("二码相关"), page), "gb_em");
    m_em_kind = named(new QComboBox(em), "cb_em");
    for (const std::string_view kind : two_code_kind_texts)
        m_em_kind->addItem(qstr(kind));
    m_em_codes = named(new QLineEdit(em), "e_em");
    auto* em_layout = new QVBoxLayout(em);
    em_layout->addWidget(m_em_kind);
    em_layout->addWidget(new QLabel(QStringLiteral("请输入二码,不同的二码之间以逗号分隔:"), em));
    em_layout->addWidget(m_em_codes);
    m_two_code =
        make_rule_list(em, em_layout, "em",
                       {&bet_filter_window::add_two_code_rule, &bet_filter_window::delete_two_code_rule,
                        &bet_filter_window::clear_two_code_rules});

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(dm, 1);
    layout->addWidget(em, 1);
    return page;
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
    connect(m_tolerance, &QCheckBox::toggled, this, [this](bool on) {
        m_logic.conditions().set_tolerance_limit_enabled(on);
        show_tolerance();
    });
    connect(m_tolerance_limit, &QComboBox::editTextChanged, this,
            [this](const QString& text) { m_logic.conditions().set_tolerance_text(utf8(text)); });
    layout->addWidget(m_tolerance);
    layout->addWidget(m_tolerance_limit);
    layout->addStretch();
    layout->addWidget(make_button("b_gl", QStringLiteral("过滤"), &bet_filter_window::run_filter, row));
    layout->addWidget(
        make_button("b_reset", QStringLiteral("重置"), &bet_filter_window::reset_conditions, row));
    layout->addWidget(
        make_button("b_savegltj", QStringLiteral("保存条件   "), &bet_filter_window::save_conditions, row));
    layout->addWidget(
        make_button("b_loadgltj", QStringLiteral(" 载入条件   "), &bet_filter_window::load_conditions, row));
    return row;
}

QWidget* bet_filter_window::make_results() {
    auto* box = named(new QGroupBox(QStringLiteral("投注结果"), this), "GroupBox3");
    m_model = new result_grid_model(box);
    m_grid = named(new QTableView(box), "sg");
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->setColumnWidth(0, number_column_width);
    m_grid->setColumnWidth(1, digits_column_width);
    m_grid->setFixedWidth(number_column_width + digits_column_width +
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
    buttons->addWidget(
        make_button("b_crycq", QStringLiteral("存入预测区   "), &bet_filter_window::store_prediction, box), 0,
        0);
    buttons->addWidget(
        make_button("b_qcycq", QStringLiteral("清除预测区   "), &bet_filter_window::clear_prediction, box), 0,
        1);
    buttons->addWidget(
        make_button("b_savetz", QStringLiteral("保存投注   "), &bet_filter_window::save_results, box), 1, 0);
    buttons->addWidget(
        make_button("b_drhm", QStringLiteral("导入号码  "), &bet_filter_window::import_numbers, box), 1, 1);
    layout->addLayout(buttons);
    return box;
}

void bet_filter_window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_model->set_headers(qstr(result_grid_headers[0]), qstr(result_grid_headers[1]));
}

// --- choosers

std::optional<std::vector<int>> bet_filter_window::choose(const chooser_request& request) {
    window_registry& windows = m_services.windows;
    switch (request.kind) {
    case chooser_kind::values:
    case chooser_kind::counts:
        if (auto* dialog = windows.get<value_chooser_dialog>("Tf_getchoiceextend"))
            return dialog->ask(request.first, request.last,
                               request.kind == chooser_kind::values ? request.reference : std::nullopt);
        break;
    case chooser_kind::types:
        if (auto* dialog = windows.get<type_chooser_dialog>("Tf_specsele"))
            return dialog->ask(request.type_captions);
        break;
    case chooser_kind::list:
        if (auto* dialog = windows.get<list_chooser_dialog>("Tf_getchoiceextend_plus"))
            return dialog->ask(request.first, request.last, request.reference.value_or(0));
        break;
    }
    return std::nullopt;
}

// --- bets

void bet_filter_window::choose_digits(std::size_t position) {
    chooser_request request;
    if (!run_command(this, m_services.io, [&] { request = m_logic.digit_chooser(position); })) return;
    const auto chosen = choose(request);
    if (!chosen) return;
    m_logic.conditions().choose_digits(position, *chosen);
    show_digits();
}

void bet_filter_window::generate_bets() {
    run_command(this, m_services.io, with_message([this] { return m_logic.generate_bets(); }));
    show_results();
}

void bet_filter_window::random_bets() {
    const std::string count = utf8(m_random_count->text());
    run_command(this, m_services.io, with_message([this, count] { return m_logic.random_bets(count); }));
    show_results();
}

void bet_filter_window::add_numbers() {
    edit_numbers(add_numbers_caption, &bet_filter::add_numbers);
}

void bet_filter_window::remove_numbers() {
    edit_numbers(remove_numbers_caption, &bet_filter::remove_numbers);
}

void bet_filter_window::edit_numbers(std::string_view caption, void (bet_filter::*apply)(std::string_view)) {
    auto* dialog = m_services.windows.get<number_list_dialog>("Tf_delete");
    if (!dialog) return;
    const auto listed = dialog->ask(qstr(caption));
    if (!listed) return;
    run_command(this, m_services.io, [&] { (m_logic.*apply)(utf8(*listed)); });
    show_results();
}

void bet_filter_window::single_to_group() {
    run_command(this, m_services.io, [&] { m_logic.single_to_group(); });
    show_results();
}

void bet_filter_window::group_to_single() {
    run_command(this, m_services.io, [&] { m_logic.group_to_single(); });
    show_results();
}

// --- conditions and the run

void bet_filter_window::tick_condition(std::size_t index, bool ticked) {
    m_logic.conditions().set_condition_enabled(index, ticked);
    show_condition(index);
}

void bet_filter_window::tick_condition_tolerance(std::size_t index, bool ticked) {
    m_logic.conditions().set_condition_tolerated(index, ticked);
    show_condition(index);
}

void bet_filter_window::choose_condition_values(std::size_t index) {
    chooser_request request;
    if (!run_command(this, m_services.io, [&] { request = m_logic.condition_chooser(index); })) return;
    const auto chosen = choose(request);
    if (!chosen) return;
    run_command(this, m_services.io,
                [&] { m_logic.conditions().set_condition_values(index, as_values(*chosen)); });
    show_condition(index);
}

void bet_filter_window::run_filter() {
    run_command(this, m_services.io, with_message([this] {
                    std::optional<shell::wait_scope> waiting;
                    if (!m_logic.bets().empty())
                        waiting.emplace(m_services.session.banner(), filter_wait_message);
                    return m_logic.run_filter();
                }));
    setWindowTitle(qstr(m_logic.caption()));
    show_results();
}

void bet_filter_window::reset_conditions() {
    m_logic.reset();
    show_all_conditions();
}

void bet_filter_window::save_conditions() {
    // The conditions are checked before the file is asked for, so a refusal costs no typing.
    if (!run_command(this, m_services.io, [&] { build_condition_image(m_logic.conditions()); })) return;
    const auto path =
        m_services.io.choose_save_file(this, qstr(save_conditions_title),
                                       dialog_filter(condition_file_filter), m_services.session.data_root());
    if (!path) return;
    run_command(this, m_services.io, [&] { m_logic.save_conditions(*path); });
}

void bet_filter_window::load_conditions() {
    const auto path =
        m_services.io.choose_open_file(this, qstr(load_conditions_title),
                                       dialog_filter(condition_file_filter), m_services.session.data_root());
    if (!path) return;
    run_command(this, m_services.io, [&] { m_logic.load_conditions(*path); });
    show_all_conditions();
}

// --- custom conditions

void bet_filter_window::append_custom_condition(std::string formula, std::span<const std::int32_t> values,
                                                bool tolerated) {
    run_command(this, m_services.io, with_message([&] {
                    return m_logic.conditions().append_custom_condition(std::move(formula), values,
                                                                        tolerated);
                }));
    show_custom();
}

void bet_filter_window::formula_help() {
    auto* dialog = m_services.windows.get<helper_input_dialog>("Tf_fzsr");
    if (!dialog) return;
    dialog->clear_formula();
    if (dialog->exec() != QDialog::Accepted) return;
    m_custom_formula->setText(dialog->formula());
    m_logic.conditions().set_custom_formula_text(utf8(dialog->formula()));
}

void bet_filter_window::choose_custom_values() {
    chooser_request request;
    if (!run_command(this, m_services.io, [&] { request = m_logic.custom_chooser(); })) return;
    const auto chosen = choose(request);
    if (!chosen) return;
    run_command(this, m_services.io, [&] { m_logic.conditions().choose_custom_values(as_values(*chosen)); });
    show_custom();
}

void bet_filter_window::add_custom() {
    run_command(this, m_services.io,
                with_message([this] { return m_logic.conditions().add_custom_condition(); }));
    show_custom();
}

void bet_filter_window::delete_custom() {
    const auto selected = selected_line(m_custom_list);
    run_command(this, m_services.io, with_message([this, selected] {
                    return m_logic.conditions().delete_custom_condition(selected);
                }));
    show_custom();
}

// --- dan-ma and two-code rules

void bet_filter_window::add_dan_ma_rule() {
    dan_ma_controls controls;
    controls.digits = utf8(m_dm_digits->text());
    for (std::size_t k = 0; k < 4; ++k)
        controls.counts[k] = m_dm_counts[k]->isChecked();
    controls.count_once = m_dm_once->isChecked();
    controls.action = m_dan_ma.retain->isChecked() ? rule_action::retain : rule_action::remove;
    controls.tolerated = m_dan_ma.tolerated->isChecked();
    run_command(this, m_services.io,
                with_message([&] { return m_logic.conditions().add_dan_ma_rule(controls); }));
    // A rule taken in empties the digits and the count boxes.
    m_dm_digits->setText(qstr(controls.digits));
    for (std::size_t k = 0; k < 4; ++k)
        m_dm_counts[k]->setChecked(controls.counts[k]);
    show_rules();
}

void bet_filter_window::delete_dan_ma_rule() {
    m_logic.conditions().delete_dan_ma_rule(selected_line(m_dan_ma.list));
    show_rules();
}

void bet_filter_window::clear_dan_ma_rules() {
    m_logic.conditions().clear_dan_ma_rules();
    show_rules();
}

void bet_filter_window::add_two_code_rule() {
    two_code_controls controls;
    controls.kind_text = utf8(m_em_kind->currentText());
    controls.codes = utf8(m_em_codes->text());
    controls.action = m_two_code.retain->isChecked() ? rule_action::retain : rule_action::remove;
    controls.tolerated = m_two_code.tolerated->isChecked();
    run_command(this, m_services.io,
                with_message([&] { return m_logic.conditions().add_two_code_rule(controls); }));
    show_rules();
}

void bet_filter_window::delete_two_code_rule() {
    m_logic.conditions().delete_two_code_rule(selected_line(m_two_code.list));
    show_rules();
}

void bet_filter_window::clear_two_code_rules() {
    m_logic.conditions().clear_two_code_rules();
    show_rules();
}

// --- prediction row and files

std::optional<int> bet_filter_window::selected_result_row() const {
    const QModelIndexList rows = m_grid->selectionModel()->selectedRows();
    if (rows.isEmpty()) return std::nullopt;
    return rows.front().row() + 1;
}

void bet_filter_window::store_prediction() {
    const auto row = selected_result_row();
    run_command(this, m_services.io, with_message([this, row] { return m_logic.store_prediction(row); }));
}

void bet_filter_window::clear_prediction() {
    run_command(this, m_services.io, [&] { m_logic.clear_prediction(); });
}

void bet_filter_window::save_results() {
    auto* dialog = m_services.windows.get<save_layout_dialog>("Tf_savestyle");
    if (!dialog) return;
    const auto style = dialog->ask();
    if (!style) return;
    // A count that is no number is refused before the file is asked for.
    if (!run_command(this, m_services.io, [&] { format_result_file(m_logic.results(), *style); })) return;
    const auto path = m_services.io.choose_save_file(
        this, qstr(save_results_title), dialog_filter(result_file_filter), m_services.session.data_root());
    if (!path) return;
    run_command(this, m_services.io, [&] { m_logic.save_results(*path, *style); });
}

void bet_filter_window::import_numbers() {
    const bool replace = m_services.io.ask_yes_no(this, qstr(import_question));
    const auto path = m_services.io.choose_open_file(
        this, qstr(import_numbers_title), dialog_filter(number_file_filter), m_services.session.data_root());
    if (!path) return;
    run_command(this, m_services.io, [&] { m_logic.import_numbers(*path, replace); });
    show_results();
}

// --- showing the logic's state

void bet_filter_window::show_digits() {
    for (std::size_t p = 0; p < 3; ++p)
        set_text_if_changed(m_digit_edits[p], m_logic.conditions().digits()[p].text);
}

void bet_filter_window::show_condition(std::size_t index) {
    const condition_state& state = m_logic.conditions().condition(index);
    const condition_controls& c = m_conditions[index];
    const QSignalBlocker quiet_box(c.enabled);
    const QSignalBlocker quiet_tolerance(c.tolerated);
    c.enabled->setChecked(state.enabled);
    set_text_if_changed(c.values, state.text);
    c.values->setToolTip(qstr(state.text));
    c.choose->setEnabled(state.enabled);
    c.tolerated->setEnabled(state.enabled);
    c.tolerated->setChecked(state.tolerated);
}

void bet_filter_window::show_tolerance() {
    const filter_conditions& conditions = m_logic.conditions();
    const QSignalBlocker quiet_box(m_tolerance);
    const QSignalBlocker quiet_limit(m_tolerance_limit);
    m_tolerance->setChecked(conditions.tolerance_limit_enabled());
    m_tolerance_limit->setEnabled(conditions.tolerance_combo_enabled());
    if (m_tolerance_limit->currentText() != qstr(conditions.tolerance_text()))
        m_tolerance_limit->setEditText(qstr(conditions.tolerance_text()));
}

void bet_filter_window::show_custom() {
    const filter_conditions& conditions = m_logic.conditions();
    const bool on = conditions.custom_enabled();
    const QSignalBlocker quiet_box(m_custom);
    const QSignalBlocker quiet_tolerance(m_custom_tolerated);
    m_custom->setChecked(on);
    m_custom_formula->setEnabled(on);
    set_text_if_changed(m_custom_formula, conditions.custom_formula_text());
    set_text_if_changed(m_custom_values, conditions.custom_values_text());
    m_custom_tolerated->setEnabled(on);
    m_custom_tolerated->setChecked(conditions.custom_tolerated());
    for (QPushButton* b : m_custom_buttons)
        b->setEnabled(on);
    show_lines(m_custom_list, conditions.custom_lines());
}

void bet_filter_window::show_rules() {
    std::vector<std::string> lines;
    for (const rule_entry& r : m_logic.conditions().dan_ma_rules())
        lines.push_back(r.text);
    show_lines(m_dan_ma.list, lines);
    lines.clear();
    for (const rule_entry& r : m_logic.conditions().two_code_rules())
        lines.push_back(r.text);
    show_lines(m_two_code.list, lines);
}

void bet_filter_window::show_all_conditions() {
    show_digits();
    for (std::size_t i = 0; i < m_conditions.size(); ++i)
        show_condition(i);
    show_tolerance();
    show_custom();
    show_rules();
}

void bet_filter_window::show_results() {
    m_model->set_rows(m_logic.result_rows());
    m_count->setText(qstr(m_logic.count_text()));
    m_amount->setText(qstr(m_logic.amount_text()));
}

} // namespace ternivo::ui
