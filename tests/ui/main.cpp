#include "ui_suites.h"

#include "ui/translations.h"

#include <QApplication>
#include <QTest>

#include <cstring>

/// Runs the window test suite named by the first argument, or all of them.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ternivo::ui::install_chinese_qt_texts(app);
    const char* only = argc > 1 ? argv[1] : nullptr;
    int failures = 0;
    int run = 0;
    for (const ternivo::testing::ui_suite& s : ternivo::testing::ui_suites()) {
        if (only && std::strcmp(only, s.name) != 0) continue;
        const auto test = s.make();
        failures += QTest::qExec(test.get(), 1, argv);
        ++run;
    }
    return run == 0 ? 1 : failures;
}
