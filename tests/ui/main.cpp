#include "ui/translations.h"

#include <QApplication>
#include <QTest>

#include <cstring>
#include <memory>

std::unique_ptr<QObject> make_command_bar_window_test();
std::unique_ptr<QObject> make_data_maintenance_window_test();
std::unique_ptr<QObject> make_settings_window_test();
std::unique_ptr<QObject> make_formula_windows_test();
std::unique_ptr<QObject> make_bet_filter_window_test();
std::unique_ptr<QObject> make_filter_choosers_test();
std::unique_ptr<QObject> make_kill_window_test();
std::unique_ptr<QObject> make_views_windows_test();
std::unique_ptr<QObject> make_chart_tabs_test();
std::unique_ptr<QObject> make_desktop_test();
std::unique_ptr<QObject> make_notice_window_test();
std::unique_ptr<QObject> make_trend_list_windows_test();
std::unique_ptr<QObject> make_window_polish_test();
std::unique_ptr<QObject> make_desktop_polish_test();
std::unique_ptr<QObject> make_high_dpi_test();

/// Runs the window test suite named by the first argument, or all of them.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ternivo::ui::install_chinese_qt_texts(app);
    struct suite {
        const char* name;
        std::unique_ptr<QObject> (*make)();
    };
    const suite suites[] = {
        {"command_bar_window_test", make_command_bar_window_test},
        {"data_maintenance_window_test", make_data_maintenance_window_test},
        {"settings_window_test", make_settings_window_test},
        {"formula_windows_test", make_formula_windows_test},
        {"bet_filter_window_test", make_bet_filter_window_test},
        {"filter_choosers_test", make_filter_choosers_test},
        {"kill_window_test", make_kill_window_test},
        {"views_windows_test", make_views_windows_test},
        {"chart_tabs_test", make_chart_tabs_test},
        {"desktop_test", make_desktop_test},
        {"notice_window_test", make_notice_window_test},
        {"trend_list_windows_test", make_trend_list_windows_test},
        {"window_polish_test", make_window_polish_test},
        {"desktop_polish_test", make_desktop_polish_test},
        {"high_dpi_test", make_high_dpi_test},
    };
    const char* only = argc > 1 ? argv[1] : nullptr;
    int failures = 0;
    int run = 0;
    for (const suite& s : suites) {
        if (only && std::strcmp(only, s.name) != 0) continue;
        const auto test = s.make();
        failures += QTest::qExec(test.get(), 1, argv);
        ++run;
    }
    return run == 0 ? 1 : failures;
}
