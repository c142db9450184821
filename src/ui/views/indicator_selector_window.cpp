/*
 * Runs the indicator selector window as a thin view over views::indicator_selector. The edits hold
 * what the user types, and the logic holds the key, formula, name and value range. Almost every
 * action calls take_fields first, then asks the logic to act, then calls show_fields. This order
 * lets typed text reach the logic before the logic's values are written back over the edits. Each
 * selector page is one QListWidget, and clicks on its viewport are caught by eventFilter. start
 * runs the logic inside run_command, shows any warning, emits analysis_started with the series and
 * closes the window.
 */
#include "indicator_selector_window.h"

#include "analysis_tab.h"
#include "ui/wrapping_tab_widget.h"

#include "ui/command_runner.h"
#include "ui/formula/helper_input_dialog.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/window_placing.h"
#include "ui/window_registry.h"

#include "shell/app_session.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ternivo::ui {

// The two range edits come from make_number_edit with their object names. Every other widget is
// named in the body.
indicator_selector_window::indicator_selector_window(ui_services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services), m_logic(services.session.draws()),
      m_indicator(new QRadioButton(QStringLiteral("选择系统已有指标"), this)), m_key(new QLineEdit(this)),
      m_pages(new wrapping_tab_widget(this)),
      m_formula_option(new QRadioButton(QStringLiteral("自定义指标(公式)"), this)),
      m_formula(new QLineEdit(this)), m_auxiliary(new QPushButton(QStringLiteral(" 辅助输入 "), this)),
      m_name(new QLineEdit(this)), m_range_from(make_number_edit("me_zbqzfrom", 3, this)),
      m_range_to(make_number_edit("me_zbqzto", 4, this)) {
    setWindowTitle(qstr(views::selector_caption));
    m_indicator->setObjectName("rb_yyzb");
    m_key->setObjectName("e_yyzb");
    // The key can only change through a picked list line or analyse_indicator, never by typing, so
    // take_fields does not read it.
    m_key->setReadOnly(true);
    m_pages->setObjectName("pc_zbpx");
    m_formula_option->setObjectName("rb_selfzb");
    m_formula->setObjectName("e_selfzb");
    m_auxiliary->setObjectName("b_fzsr");
    m_name->setObjectName("e_zbmm");
    m_indicator->setChecked(true);

    // A fixed-pitch font gives every character of a list line the same width.
    QFont fixed(QStringLiteral("monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    // Each page from views::selector_pages becomes one list in m_lists and one tab, in the same
    // order. A page with an empty list name keeps a list with no object name.
    for (const helper_page& page : views::selector_pages()) {
        auto* list = new QListWidget;
        if (!page.list_name.empty()) list->setObjectName(qstr(page.list_name));
        list->setFont(fixed);
        for (const helper_item& item : page.items)
            list->addItem(qstr(helper_item_text(item)));
        // Mouse events on a QListWidget go to its viewport, so the filter is installed there
        // rather than on the list itself.
        list->viewport()->installEventFilter(this);
        m_lists.push_back(list);
        m_pages->addTab(list, qstr(page.caption));
    }

    connect(m_indicator, &QRadioButton::clicked, this, &indicator_selector_window::use_indicator);
    connect(m_formula_option, &QRadioButton::clicked, this, &indicator_selector_window::use_formula);
    connect(m_auxiliary, &QPushButton::clicked, this, &indicator_selector_window::auxiliary_input);
    auto* ok = new QPushButton(QStringLiteral("开始剖析"), this);
    ok->setObjectName("b_ok");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &indicator_selector_window::start);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName("b_cancel");
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    auto* indicator_row = new QHBoxLayout;
    indicator_row->addWidget(m_indicator);
    indicator_row->addWidget(m_key, 1);
    auto* formula_row = new QHBoxLayout;
    formula_row->addWidget(m_formula_option);
    formula_row->addWidget(m_formula, 1);
    formula_row->addWidget(m_auxiliary);
    auto* name_row = new QHBoxLayout;
    name_row->addWidget(new QLabel(QStringLiteral("指标命名："), this));
    name_row->addWidget(m_name, 1);
    name_row->addSpacing(12);
    name_row->addWidget(m_range_from);
    name_row->addWidget(new QLabel(QStringLiteral("<=指标取值范围<="), this));
    name_row->addWidget(m_range_to);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(indicator_row);
    layout->addWidget(m_pages, 1);
    layout->addLayout(formula_row);
    layout->addLayout(name_row);
    layout->addLayout(buttons);

    // Sets the enabled states to match the checked indicator option and fills the edits from the
    // logic before the window is first shown.
    use_indicator();
    place_below_command_bar(this, QSize(900, 560));
}

// Both a release and a double click pick the current line. The press has already selected the item
// by then. The event is always passed on, so the list's own handling still runs.
bool indicator_selector_window::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick) {
        for (QListWidget* list : m_lists)
            if (watched == list->viewport()) {
                pick_line(list);
                break;
            }
    }
    return QWidget::eventFilter(watched, event);
}

// With no selected item the logic receives nullopt. When the logic returns a message, that message
// is shown and the edits are not refreshed.
void indicator_selector_window::pick_line(QListWidget* list) {
    std::optional<std::string> line;
    if (!list->selectedItems().isEmpty()) line = utf8(list->currentItem()->text());
    take_fields();
    if (const auto message = m_logic.pick_line(line)) {
        m_services.io.inform(this, qstr(*message));
        return;
    }
    show_fields();
}

void indicator_selector_window::use_indicator() {
    take_fields();
    m_logic.use_indicator();
    m_key->setEnabled(true);
    m_formula->setEnabled(false);
    m_auxiliary->setEnabled(false);
    show_fields();
}

void indicator_selector_window::use_formula() {
    take_fields();
    m_logic.use_formula();
    m_key->setEnabled(false);
    m_formula->setEnabled(true);
    m_auxiliary->setEnabled(true);
    show_fields();
}

// The helper dialog comes from the window registry; if none is registered, the click does nothing.
void indicator_selector_window::auxiliary_input() {
    auto* dialog = m_services.windows.find<helper_input_dialog>();
    if (!dialog) return;
    take_fields();
    // Cleared before each opening, so the dialog starts empty instead of showing an earlier
    // formula.
    dialog->clear_formula();
    std::optional<std::string> text;
    // A cancelled dialog passes nullopt, and formula_entered decides what that means.
    if (dialog->exec() == QDialog::Accepted) text = utf8(dialog->formula());
    m_logic.formula_entered(text);
    show_fields();
}

void indicator_selector_window::show_fields() {
    m_key->setText(qstr(m_logic.key()));
    m_formula->setText(qstr(m_logic.formula()));
    m_name->setText(qstr(m_logic.name()));
    m_range_from->setText(qstr(m_logic.range_from_text()));
    m_range_to->setText(qstr(m_logic.range_to_text()));
}

// The range is handed over as the two raw texts, and the logic parses them.
void indicator_selector_window::take_fields() {
    m_logic.set_formula(utf8(m_formula->text()));
    m_logic.set_name(utf8(m_name->text()));
    m_logic.set_range_texts(utf8(m_range_from->text()), utf8(m_range_to->text()));
}

// setChecked does not emit clicked, so use_indicator is called directly to update the logic mode
// and the enabled edits. Then the analysis starts as if 开始剖析 were pressed.
void indicator_selector_window::analyse_indicator(const std::string& key) {
    take_fields();
    m_logic.choose_key(key);
    m_indicator->setChecked(true);
    use_indicator();
    start();
}

// When run_command returns false, the window stays open with the typed fields, and no signal is
// sent.
void indicator_selector_window::start() {
    take_fields();
    views::analysed_series series;
    shell::app_session& session = m_services.session;
    if (!run_command(this, m_services.io, [&] {
            // The charts open where the views' position stands.
            series = m_logic.start(session.formula());
        }))
        return;
    // A warning is only shown; the analysis still goes ahead and the series is emitted.
    if (!m_logic.warning().empty()) m_services.io.inform(this, qstr(m_logic.warning()));
    emit analysis_started(series);
    // The window closes only after the receiver of analysis_started has had the series.
    close();
}

} // namespace ternivo::ui
