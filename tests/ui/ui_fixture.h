#pragma once

#include "core/draw_text_file.h"
#include "shell/app_session.h"
#include "shell/settings_store.h"
#include "support/temp_folder.h"
#include "ui/prompts.h"
#include "ui/shell/command_bar_window.h"
#include "ui/start_up.h"
#include "ui/task_runner.h"
#include "ui/ui_services.h"
#include "ui/window_registry.h"
#include "ui/windows.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace ternivo::testing {

/// Lets the event loop run until no task of the program is running any more: its result (or
/// failure) has been applied. False when one is still running after two minutes.
inline bool finish_tasks() {
    return QTest::qWaitFor([] { return !ui::task_runner::any_running(); }, 120'000);
}

/// Answers the file pickers from queues and records every message and opened file.
class scripted_prompts final : public ui::prompts {
  public:
    struct file_question {
        QString title;
        QString filter;
    };

    void inform(QWidget*, const QString& text) override { informed.push_back(text); }
    void fail(QWidget*, const QString& text) override {
        failed.push_back(text);
        if (while_failing) while_failing();
    }
    /// Answers from `yes_no_answers`, No when it is empty.
    bool ask_yes_no(QWidget*, const QString& text) override {
        questions.push_back(text);
        if (yes_no_answers.empty()) return false;
        const bool yes = yes_no_answers.front();
        yes_no_answers.pop_front();
        return yes;
    }
    std::optional<std::filesystem::path> choose_open_file(QWidget*, const QString& title,
                                                          const QString& filter,
                                                          const std::filesystem::path&) override {
        return answer(open_answers, title, filter);
    }
    std::optional<std::filesystem::path> choose_save_file(QWidget*, const QString& title,
                                                          const QString& filter,
                                                          const std::filesystem::path&) override {
        return answer(save_answers, title, filter);
    }
    void open_local_file(const std::filesystem::path& path) override { opened.push_back(path); }
    bool open_web_link(const QString& url) override {
        opened_links.push_back(url);
        return web_links_open;
    }

    int informed_containing(const QString& part) const {
        int n = 0;
        for (const QString& t : informed)
            n += t.contains(part);
        return n;
    }

    std::vector<QString> informed;
    std::vector<QString> failed;
    /// Runs while an error message is "shown", to look at the windows behind it.
    std::function<void()> while_failing;
    std::vector<QString> questions;
    std::deque<bool> yes_no_answers;
    std::deque<std::optional<std::filesystem::path>> open_answers;
    std::deque<std::optional<std::filesystem::path>> save_answers;
    std::vector<file_question> asked;
    std::vector<std::filesystem::path> opened;
    std::vector<QString> opened_links;
    /// Whether the links "open" (false: as where no browser is installed).
    bool web_links_open = true;

  private:
    std::optional<std::filesystem::path> answer(std::deque<std::optional<std::filesystem::path>>& answers,
                                                const QString& title, const QString& filter) {
        asked.push_back({title, filter});
        if (answers.empty()) return std::nullopt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
};

/// A whole program on a temp data root: session with settings in memory, every registered window,
/// scripted prompts.
class ui_fixture {
  public:
    ui_fixture() {
        ui::register_windows(windows);
        // No update at start unless a test asks for one: no test fetches what it did not serve.
        settings.set_int(shell::auto_update_setting, 0);
    }

    std::filesystem::path data_root() const { return folder.path() / "data"; }
    std::filesystem::path program_folder() const { return folder.path() / "program"; }

    /// Writes draws 2020001, 2020002, ... (and optionally a prediction row) into the 3D table file
    /// before the program starts.
    void seed(int count, bool with_prediction_row = false) {
        draw_table t;
        t.open(data_root() / "database", "3dbasedata.db");
        std::vector<draw_entry> entries;
        for (int i = 0; i < count; ++i)
            entries.push_back({first_qs + i, (i * 379 + 17) % 1000, i + 1});
        import_draws(t, entries, import_mode::replace, lwr_settings{}, empty_replace::allow);
        if (with_prediction_row) {
            t.append();
            t.write(field::qs, prediction_qs);
            t.write(field::hm, 321);
            t.post();
        }
    }

    ui::command_bar_window* start() {
        bar = ui::start_up(services);
        // The windows start-up showed are on the screen before a test drives them: the program
        // itself waits for nothing.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) (void)QTest::qWaitForWindowExposed(w);
        return bar;
    }

    QPushButton* bar_button(const char* name) const { return bar->findChild<QPushButton*>(name); }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

    template <class Window> Window* window(const char* name) const { return windows.get<Window>(name); }

    static constexpr std::int32_t first_qs = 2020001;
    temp_folder folder;
    shell::memory_settings_store settings;
    shell::app_session session{{folder.path() / "data", folder.path() / "program"}, settings};
    scripted_prompts io;
    ui::window_registry windows;
    ui::ui_services services{session, io, windows};
    ui::command_bar_window* bar = nullptr;
};

/// Runs `act` on the next modal dialog once it is showing; use before the click that opens it.
inline void when_modal_shows(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

} // namespace ternivo::testing
