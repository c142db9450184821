#pragma once

#include <QObject>

#include <memory>
#include <vector>

namespace ternivo::testing {

/// A window test suite the test program can run by its name.
struct ui_suite {
    const char* name;
    std::unique_ptr<QObject> (*make)();
};

/// Every suite of the program, each added by the TERNIVO_UI_SUITE line of its file.
inline std::vector<ui_suite>& ui_suites() {
    static std::vector<ui_suite> suites;
    return suites;
}

struct ui_suite_registration {
    ui_suite_registration(const char* name, std::unique_ptr<QObject> (*make)()) {
        ui_suites().push_back({name, make});
    }
};

} // namespace ternivo::testing

/// Makes the Qt Test class `suite` a suite of the window test program, run by its name (the name of
/// its file, which CMake registers with CTest).
#define TERNIVO_UI_SUITE(suite)                                                                              \
    static const ternivo::testing::ui_suite_registration suite##_registration(                               \
        #suite, []() -> std::unique_ptr<QObject> { return std::make_unique<suite>(); })
