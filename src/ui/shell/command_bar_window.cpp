#include "command_bar_window.h"

#include "ui/shell/game_type_dialog.h"
#include "ui/shell/help_window.h"
#include "ui/shell/notice_window.h"

#include "ui/command_runner.h"
#include "ui/task_runner.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/window_placing.h"
#include "ui/window_registry.h"

#include "shell/app_session.h"
#include "shell/command_bar.h"
#include "shell/data_maintenance.h"
#include "shell/settings_store.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtConcurrent/QtConcurrentRun>

namespace ternivo::ui {

namespace {

constexpr int bar_height = 33;
constexpr int freshness_width = 300;
/// The label of the newest draw and the status line share the bar's height.
constexpr int line_height = bar_height / 2 + 1;

/// What the update at start works from, gathered on the GUI thread.
struct auto_update_request {
    game g;
    std::vector<shell::draw_source> sources;
    history_snapshot draws;
    shell::update_options options;
    shell::page_source* pages;
    std::stop_token stop;
};

/// The update itself, on a worker: reads only the request.
shell::update_result run_auto_update(const auto_update_request& request) {
    try {
        const shell::fetch_function fetch = [&](const shell::page_request& page) {
            return request.pages->fetch(page, request.stop);
        };
        return shell::run_source_update(request.g, request.sources, request.draws->rows(), fetch,
                                        request.options);
    } catch (const std::exception& e) {
        shell::update_result failed;
        failed.message = std::string("自动更新失败：") + e.what();
        return failed;
    }
}
constexpr int narrowest_screen = 1024;

} // namespace

command_bar_window::command_bar_window(ui_services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services) {
    setWindowTitle(qstr(m_services.session.game_name()));
    for (const shell::command_button& def : shell::command_buttons()) {
        auto* b = new QPushButton(qstr(def.caption), this);
        b->setObjectName(qstr(def.object_name));
        const std::string_view window = def.window;
        if (!window.empty()) {
            b->setEnabled(m_services.windows.is_registered(window));
            connect(b, &QPushButton::clicked, this, [this, window] { open_window(window); });
        } else if (def.object_name == "b_cpstyle") {
            connect(b, &QPushButton::clicked, this, &command_bar_window::switch_game);
        } else if (def.object_name == "b_help") {
            connect(b, &QPushButton::clicked, this, &command_bar_window::show_help);
        } else if (def.object_name == "b_quit") {
            connect(b, &QPushButton::clicked, this, &QWidget::close);
        }
        m_buttons.push_back(b);
    }
    m_freshness = new QLabel(this);
    m_freshness->setObjectName(QStringLiteral("l_datadate"));
    m_freshness->setAlignment(Qt::AlignCenter);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("l_status"));
    m_status->setAlignment(Qt::AlignCenter);
    // The newest draw follows every change of the table: imports, updates, a game switch.
    m_freshness_listener = m_services.session.subscribe_table_changes([this] { show_data_freshness(); });
    show_data_freshness();
    // The bar sits at the top-left corner and is as wide as the screen.
    move(0, 0);
    lay_out_buttons();
}

command_bar_window::~command_bar_window() {
    m_services.session.unsubscribe_table_changes(m_freshness_listener);
    // The worker reads the page source the program owns: it ends before the bar goes.
    if (m_update) {
        m_update_stop->request_stop();
        m_update->disconnect(this);
        m_update->waitForFinished();
    }
}

void command_bar_window::show_data_freshness() {
    m_freshness->setText(
        qstr(shell::data_freshness_text(m_services.session.table(), m_services.session.today())));
}

QString command_bar_window::data_freshness() const {
    return m_freshness->text();
}

QString command_bar_window::status() const {
    return m_status_text;
}

void command_bar_window::show_status(const QString& text, const QString& details) {
    m_status_text = text;
    // The line is narrow on a small screen: the text is cut at its end with an ellipsis, never in
    // the middle of a character, and the tooltip holds it whole.
    m_status->setText(m_status->fontMetrics().elidedText(text, Qt::ElideRight, m_status->width()));
    m_status->setToolTip(details.isEmpty() ? text : details);
}

bool command_bar_window::auto_update_running() const {
    return m_update != nullptr;
}

void command_bar_window::start_auto_update() {
    shell::app_session& session = m_services.session;
    if (m_update || !session.table().is_open()) return;
    m_update_stop = std::make_unique<std::stop_source>();
    auto_update_request request{session.game(),     session.update_sources(),
                                session.snapshot(), {.cross_check = true, .today = session.today()},
                                &session.pages(),   m_update_stop->get_token()};
    m_update_game = request.g;
    show_status(QStringLiteral("正在自动更新%1…").arg(qstr(session.game_name())), QString());
    m_update = new QFutureWatcher<shell::update_result>(this);
    connect(m_update, &QFutureWatcherBase::finished, this, &command_bar_window::finish_auto_update);
    m_update->setFuture(QtConcurrent::run(
        [request = std::move(request)]() -> shell::update_result { return run_auto_update(request); }));
}

void command_bar_window::finish_auto_update() {
    const shell::update_result result = m_update->result();
    m_update->deleteLater();
    m_update = nullptr;
    shell::app_session& session = m_services.session;
    const QString what = QStringLiteral("自动更新：");
    if (session.game() != m_update_game || !session.table().is_open()) {
        // The draws are another game's now: nothing of them is added.
        show_status(QString(), QString());
    } else {
        try {
            const std::string message = shell::apply_update(session, result);
            show_status(qstr(shell::update_status_text(utf8(what), message)), qstr(message));
        } catch (const std::exception& e) {
            show_status(qstr(shell::update_status_text(utf8(what), e.what())), qstr(e.what()));
        }
    }
    emit auto_update_done();
}

int command_bar_window::screen_width() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : narrowest_screen;
}

void command_bar_window::lay_out_buttons() {
    const int width = screen_width();
    const int each = (width - freshness_width) / static_cast<int>(m_buttons.size());
    for (std::size_t k = 0; k < m_buttons.size(); ++k)
        m_buttons[k]->setGeometry(static_cast<int>(k) * each, 0, each, bar_height);
    const int buttons_end = each * static_cast<int>(m_buttons.size());
    m_freshness->setGeometry(buttons_end, 0, width - buttons_end, line_height);
    m_status->setGeometry(buttons_end, bar_height - line_height, width - buttons_end, line_height);
    setFixedSize(width, bar_height);
}

QPushButton* command_bar_window::button(std::string_view object_name) const {
    for (QPushButton* b : m_buttons)
        if (b->objectName() == qstr(object_name)) return b;
    return nullptr;
}

void command_bar_window::first_show() {
    shell::app_session& session = m_services.session;
    std::vector<QString> messages;
    {
        shell::wait_scope welcome(session.banner(), "欢迎使用，祝君好运");
        setWindowTitle(qstr(session.game_name()));
        lay_out_buttons();
        session.create_formula_object();
        ask_about_bad_rows();
        run_command(this, m_services.io, [&] {
            if (const auto loaded = session.fill_history_when_empty()) messages.push_back(qstr(*loaded));
            session.prepare_table_for_first_show();
        });
        if (screen_width() < narrowest_screen)
            messages.push_back(QStringLiteral("请将分辨率调至1024*768以上，否则某些页面不能完全显示"));
    }
    for (const QString& message : messages)
        m_services.io.inform(this, message);
    // The draws since the newest are fetched in the background; the start does not wait for them.
    if (shell::read_flag_setting(session.settings(), shell::auto_update_setting)) start_auto_update();
    if (m_services.windows.window(shell::first_working_window)) open_window(shell::first_working_window);
    fetch_notice();
}

void command_bar_window::fetch_notice() {
    // Without a notice page there is no notice window.
    const std::string address = m_services.session.notice_address();
    if (address.empty()) return;
    if (!m_notice_fetch) m_notice_fetch = new task_runner(this, nullptr, nullptr, false, false);
    // It comes last, over the first working window, once the page has come; a notice the page does
    // not give (no connection, no notice in it) bids welcome.
    const auto show_notice = [this] {
        if (auto* notice = m_services.windows.find<notice_window>()) {
            notice->show();
            notice->raise();
        }
    };
    m_notice_fetch->start<shell::notice>(
        [address, pages = &m_services.session.pages()](task_progress& stop) {
            try {
                return shell::parse_notice_page(
                    pages->fetch(shell::page_request{address}, stop.stop_token()));
            } catch (const error&) {
                // The notice is a courtesy: without it the program starts as usual.
                return shell::notice{};
            }
        },
        [this, show_notice](shell::notice fetched) {
            m_services.session.take_notice(std::move(fetched));
            show_notice();
        },
        [show_notice](std::exception_ptr) { show_notice(); });
}

void command_bar_window::open_window(std::string_view name) {
    for (const std::string_view other : shell::windows_closed_before(name))
        m_services.windows.close_if_showing(other);
    QWidget* w = m_services.windows.window(name);
    if (!w) return;
    // A window opens on the draws as they are now, also when another program changed them.
    run_command(this, m_services.io, [&] { m_services.session.notice_outside_changes(); });
    // Never over the bar, also where a remembered place would put it.
    keep_clear_of_bar(w, frameGeometry());
    w->show();
    w->raise();
    w->activateWindow();
}

void command_bar_window::switch_game() {
    m_services.windows.close_if_showing(shell::window_closed_before_game_switch);
    auto* dialog = m_services.windows.find<game_type_dialog>();
    if (!dialog) return;
    const auto chosen = dialog->ask();
    if (!chosen) return;
    const game before = m_services.session.game();
    run_command(this, m_services.io, [&] {
        const auto message = m_services.session.switch_game(*chosen);
        setWindowTitle(qstr(m_services.session.game_name()));
        if (m_services.session.game() != before) emit game_switched();
        return message.value_or(std::string());
    });
    setWindowTitle(qstr(m_services.session.game_name()));
    ask_about_bad_rows();
}

void command_bar_window::ask_about_bad_rows() {
    shell::app_session& session = m_services.session;
    if (!session.table().is_open() || session.table().bad_rows().empty()) return;
    if (!m_services.io.ask_yes_no(this, qstr(shell::bad_rows_question(session.table())))) return;
    run_command(this, m_services.io, [&] {
        const std::size_t removed = session.table().remove_bad_rows();
        std::string text = "已删除 " + std::to_string(removed) + " 行无效数据";
        if (const auto loaded = session.fill_history_when_empty()) text += "。\n" + *loaded;
        return text;
    });
}

void command_bar_window::show_help() {
    shell::app_session& session = m_services.session;
    // A missing or outdated help page is written again; the help still opens when that fails.
    run_command(this, m_services.io, [&] { session.install_help_page(); });
    const shell::help_plan plan = session.plan_help();
    if (!plan.missing_message.empty()) {
        m_services.io.inform(this, qstr(plan.missing_message));
        return;
    }
    // The help page reads inside the program; only a compiled help without it goes to the system.
    auto* help = m_services.windows.find<help_window>();
    std::error_code ec;
    if (help && std::filesystem::is_regular_file(plan.help_page, ec)) {
        help->show_page(plan.help_page);
        keep_clear_of_bar(help, frameGeometry());
        help->show();
        help->raise();
        help->activateWindow();
    } else if (plan.compiled_help) {
        m_services.io.open_local_file(*plan.compiled_help);
    }
}

void command_bar_window::closeEvent(QCloseEvent* event) {
    m_services.session.close_table();
    const shell::notice& notice = m_services.session.notice_state();
    if (shell::opens_links_on_exit(notice)) open_download_list(m_services.io, notice.download_list);
    event->accept();
    emit quit_requested();
}

} // namespace ternivo::ui
