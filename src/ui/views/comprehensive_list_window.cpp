/*
 * A top-level window with one tab per entry of views::list_tables, each holding a list grid, and
 * below them a row of range boxes and buttons. refresh fills only the active tab's grid from the
 * session's draws between the two chosen draw numbers, and the export and copy buttons act on that
 * same grid. The range boxes are refilled when the application shows the window, and after each
 * table change in the session while the window is visible. That change comes through a
 * subscription that the destructor cancels.
 */
#include "comprehensive_list_window.h"

#include "analysis_tab.h"
#include "list_grid_view.h"
#include "ui/wrapping_tab_widget.h"

#include "ui/command_runner.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/widgets.h"
#include "ui/window_placing.h"

#include "shell/app_session.h"
#include "views/draw_span.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace ternivo::ui {

comprehensive_list_window::comprehensive_list_window(ui_services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services), m_pages(new wrapping_tab_widget(this)),
      m_from(new QComboBox(this)), m_to(new QComboBox(this)) {
    setWindowTitle(QStringLiteral("综合列表"));
    m_pages->setObjectName("pc_zhlb");
    // m_grids is filled in this order and grid() indexes it by the table's value, so list_tables
    // must list the tables in the order of their values.
    for (const views::list_table_info& info : views::list_tables()) {
        auto* page = new QWidget(m_pages);
        page->setObjectName(qstr(info.tab_name));
        auto* grid = new list_grid_view(services, qstr(info.grid_name), page);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(5, 5, 5, 5);
        layout->addWidget(grid);
        m_grids.push_back(grid);
        m_pages->addTab(page, qstr(info.caption));
    }
    connect(m_pages, &wrapping_tab_widget::currentChanged, this, &comprehensive_list_window::tab_changed);

    m_from->setObjectName("cb_zhyltb_startfrom");
    m_to->setObjectName("cb_zhyltb_to");
    // Changing the start box refreshes at once; the end box takes effect only through 刷新, a tab
    // change or a table change.
    connect(m_from, &QComboBox::currentIndexChanged, this, &comprehensive_list_window::refresh);
    auto* box = new QGroupBox(this);
    box->setObjectName("gb_zhyltb");
    auto* refresh_button = new QPushButton(QStringLiteral("刷新"), box);
    refresh_button->setObjectName("Button1");
    connect(refresh_button, &QPushButton::clicked, this, &comprehensive_list_window::refresh);
    auto* export_button = new QPushButton(QStringLiteral("导出CSV"), box);
    export_button->setObjectName("b_export_csv");
    // Export and copy act on the grid of the tab shown, as last filled.
    connect(export_button, &QPushButton::clicked, this, [this] { grid(active_table())->export_csv(); });
    auto* excel_button = new QPushButton(QStringLiteral("导出Excel"), box);
    excel_button->setObjectName("b_export_excel");
    connect(excel_button, &QPushButton::clicked, this, [this] { grid(active_table())->export_excel(); });
    auto* copy_button = new QPushButton(QStringLiteral("复制数据"), box);
    copy_button->setObjectName("b_copy_data");
    connect(copy_button, &QPushButton::clicked, this, [this] { grid(active_table())->copy_data(); });
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(m_from);
    row->addWidget(new QLabel(QStringLiteral("<=分析区域<="), box));
    row->addWidget(m_to);
    row->addWidget(refresh_button);
    row->addSpacing(12);
    row->addWidget(excel_button);
    row->addWidget(export_button);
    row->addWidget(copy_button);
    auto* under = new QHBoxLayout;
    // The status line confirms exports and copies.
    under->addWidget(make_status_line(this), 1);
    under->addWidget(box);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 5);
    layout->addWidget(m_pages, 1);
    layout->addLayout(under);

    fill_below_command_bar(this);
    m_pages->setCurrentIndex(0);
    // The returned id is kept so the destructor can unsubscribe; the listener captures this
    // window.
    m_table_listener = services.session.subscribe_table_changes([this] { follow_table(); });
}

comprehensive_list_window::~comprehensive_list_window() {
    m_services.session.unsubscribe_table_changes(m_table_listener);
}

list_grid_view* comprehensive_list_window::grid(views::list_table table) const {
    // The table must have a tab: its value is used unchecked as an index into m_grids.
    return m_grids[static_cast<std::size_t>(table)];
}

views::list_table comprehensive_list_window::active_table() const {
    // A current index of -1 (no current tab) is read as the first tab.
    return views::list_tables()[static_cast<std::size_t>(std::max(0, m_pages->currentIndex()))].table;
}

void comprehensive_list_window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shows that come from the window system, such as restoring a minimised window, keep the
    // user's range; only shows made by the application refill and refresh.
    if (event->spontaneous()) return;
    fill_range_boxes(std::nullopt, std::nullopt);
    refresh();
}

void comprehensive_list_window::fill_range_boxes(std::optional<std::int32_t> from,
                                                 std::optional<std::int32_t> to) {
    const auto numbers = views::draw_numbers(m_services.session.draws());
    // Finds a draw number's item; an absent or unmatched number gives the fallback. E.g. with
    // numbers {101,102,103}, 102 gives item 1 and 99 gives the default start.
    const auto item_of = [&](std::optional<std::int32_t> qs, std::size_t otherwise) {
        const auto at = qs ? std::find(numbers.begin(), numbers.end(), *qs) : numbers.end();
        return at == numbers.end() ? otherwise : static_cast<std::size_t>(at - numbers.begin());
    };
    // With no draws, item 0 is passed as the end.
    const std::size_t newest = numbers.empty() ? 0 : numbers.size() - 1;
    fill_draw_number_box(m_from, numbers, item_of(from, views::default_start_item(numbers.size())));
    fill_draw_number_box(m_to, numbers, item_of(to, newest));
}

void comprehensive_list_window::follow_table() {
    // A hidden list is filled afresh when it is shown.
    if (!isVisible()) return;
    // Reads the chosen draw number; empty or non-numeric text gives none.
    const auto chosen = [](const QComboBox* box) -> std::optional<std::int32_t> {
        bool ok = false;
        const int qs = box->currentText().toInt(&ok);
        return ok ? std::optional<std::int32_t>(qs) : std::nullopt;
    };
    // An end on the last item follows on to the new newest draw, while another end is kept by its
    // number. E.g. with {101,102,103}, an end on 103 moves to 104 once 104 is added.
    const bool to_newest = m_to->currentIndex() == m_to->count() - 1;
    fill_range_boxes(chosen(m_from), to_newest ? std::nullopt : chosen(m_to));
    refresh();
}

void comprehensive_list_window::tab_changed(int) {
    // The digit map keeps what it shows until 刷新; the type lists fill when shown.
    if (active_table() != views::list_table::digit_map) refresh();
}

void comprehensive_list_window::refresh() {
    // With an empty range box there is no range, so the active grid is emptied.
    if (m_from->count() == 0 || m_to->count() == 0) {
        grid(active_table())->set_grid({});
        return;
    }
    const shell::app_session& session = m_services.session;
    // set_grid is reached only if both draw numbers parse and fill_list returns; otherwise the
    // grid keeps its contents.
    run_command(this, m_services.io, [&] {
        const std::int32_t from = views::draw_number_of(utf8(m_from->currentText()));
        const std::int32_t to = views::draw_number_of(utf8(m_to->currentText()));
        grid(active_table())
            ->set_grid(views::fill_list(session.draws(), active_table(), from, to, session.lwr()));
    });
}

} // namespace ternivo::ui
