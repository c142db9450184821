/*
 * Builds the kill window: one kill_tab_page for each entry of kill_kinds(), the custom-kill
 * controls on the selfsh page and a base-set tab. All of them share one kill_recommender and one
 * model of start draws. A show requested by the program reloads the logic, rebuilds the start-draw
 * list and refreshes every page. follow_game drops the results of the game before and closes its
 * open searches. A tab's export button runs the logic's export, asks about tolerance and emits
 * condition_exported.
 */
#include "kill_window.h"

#include "base_set_page.h"
#include "custom_kill_controls.h"
#include "formula_search_dialog.h"
#include "kill_tab_page.h"

#include "ui/command_runner.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/window_placing.h"
#include "ui/wrapping_tab_widget.h"

#include "shell/app_session.h"

#include <QShowEvent>
#include <QStringListModel>
#include <QVBoxLayout>

namespace ternivo::ui {

kill_window::kill_window(ui_services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services), m_logic(services.session.draws()),
      m_start_draws(new QStringListModel(this)) {
    setWindowTitle(qstr(kill_window_caption));
    // Every tab in sight with its full caption, in as many rows as the width needs.
    m_pages = new wrapping_tab_widget(this);
    m_pages->setObjectName("pc_znjs");
    // Pages are pushed in kill_kinds() order, and page(kind) indexes m_kill_pages by the kind's
    // value, so that order must match the enum's values.
    for (const kill_kind_info& k : kill_kinds()) {
        auto* page = new kill_tab_page(
            m_services, m_logic, k.kind, m_start_draws, [this](kill_kind kind) { export_to_filter(kind); },
            m_pages);
        m_pages->addTab(page, qstr(k.caption));
        m_kill_pages.push_back(page);
    }
    // page(kill_kind::selfsh) reads m_kill_pages, so the custom controls can only be built after
    // the loop has filled it.
    m_custom = new custom_kill_controls(m_services, m_logic, page(kill_kind::selfsh));
    m_base = new base_set_page(m_services, m_logic, m_start_draws, m_pages);
    // The base-set tab is added last and becomes the current tab.
    m_pages->setCurrentIndex(m_pages->addTab(m_base, QStringLiteral("大底推荐")));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_pages, 1);

    fill_below_command_bar(this);
}

kill_window::~kill_window() = default;

void kill_window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, such as a restore from minimized; only a
    // show the program asks for reloads.
    if (event->spontaneous()) return;
    shell::app_session& session = m_services.session;
    std::optional<std::string> failures;
    // Failures are kept and reported only after every page has shown the reloaded state.
    run_command(this, m_services.io, [&] { failures = m_logic.show(session.save_folder(), session.game()); });
    session.banner().hide_banner();

    QStringList draws;
    for (const std::int32_t qs : m_logic.start_draws())
        draws << QString::number(qs);
    // One shared model, so every start-draw box of every page sees the new list at once.
    m_start_draws->setStringList(draws);
    for (kill_tab_page* p : m_kill_pages)
        p->refresh(false);
    m_custom->refresh();
    m_base->refresh(false);
    // The error box comes last, over pages that already show what did load.
    if (failures) m_services.io.fail(this, qstr(*failures));
}

void kill_window::follow_game() {
    m_base->abandon_task();
    m_logic.drop_results();
    for (kill_tab_page* p : m_kill_pages) {
        // Each page gets an empty note and a full refresh with its grid, since the results it
        // showed are gone.
        p->note({});
        p->refresh(true);
    }
    m_base->note({});
    m_base->refresh(true);
    // Searches of the game before close with it.
    for (QWidget* search : findChildren<formula_search_dialog*>())
        search->close();
}

void kill_window::export_to_filter(kill_kind kind) {
    kill_condition condition;
    // A failed export has its box shown by run_command and emits nothing; the tolerance question
    // comes only after a success.
    if (!run_command(this, m_services.io, [&] { condition = m_logic.export_condition(kind); })) return;
    const bool tolerated =
        m_services.io.ask_yes_no_titled(this, QStringLiteral("容错选择"), QStringLiteral("是否进行容错?"));
    emit condition_exported(condition, tolerated);
}

} // namespace ternivo::ui
