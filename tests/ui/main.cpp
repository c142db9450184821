#include <QApplication>
#include <QTest>

#include <cstring>
#include <memory>

std::unique_ptr<QObject> make_main_window_test();
std::unique_ptr<QObject> make_sjkgx_window_test();
std::unique_ptr<QObject> make_set_window_test();
std::unique_ptr<QObject> make_formula_windows_test();
std::unique_ptr<QObject> make_tzgl_window_test();
std::unique_ptr<QObject> make_filter_choosers_test();

/// Runs the window test suite named by the first argument, or all of them.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    struct suite {
        const char* name;
        std::unique_ptr<QObject> (*make)();
    };
    const suite suites[] = {
        {"main_window_test", make_main_window_test}, {"sjkgx_window_test", make_sjkgx_window_test},
        {"set_window_test", make_set_window_test},   {"formula_windows_test", make_formula_windows_test},
        {"tzgl_window_test", make_tzgl_window_test}, {"filter_choosers_test", make_filter_choosers_test},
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
