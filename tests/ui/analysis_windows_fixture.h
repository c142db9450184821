#pragma once

#include "filter_window_fixture.h"

#include "ui/views/chart_view.h"
#include "ui/views/indicator_analysis_window.h"
#include "ui/views/indicator_selector_window.h"
#include "ui/wrapping_tab_widget.h"

#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

namespace ternivo::testing {

/// The program on `draws` seeded draws with the selector opened from the command bar.
struct analysis_windows {
    explicit analysis_windows(int draws = 150) {
        f.seed(draws);
        f.start();
        f.click(f.bar_button("b_zbpx"));
        selector = f.window<ui::indicator_selector_window>("Tf_zbpx");
        form = f.window<ui::indicator_analysis_window>("Tf_zbpxz");
    }

    template <class Widget = QWidget> Widget* in_selector(const char* name) const {
        return selector->findChild<Widget*>(QString::fromLatin1(name));
    }
    QString selector_text(const char* name) const { return in_selector<QLineEdit>(name)->text(); }

    /// Clicks line `row` of the list on page `page` of the selector.
    void click_line(int page, const char* list_name, int row) {
        selector->pages()->setCurrentIndex(page);
        QApplication::processEvents();
        auto* list = in_selector<QListWidget>(list_name);
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    void start() { click_widget(in_selector("b_ok")); }

    /// Brings the result form's tab with this caption to the front, as a click on it does.
    void show_tab(const QString& caption) {
        auto* pages = form->pages();
        for (int i = 0; i < pages->count(); ++i)
            if (pages->tabText(i) == caption) QTest::mouseClick(pages->tab_button(i), Qt::LeftButton);
        QApplication::processEvents();
    }
    ui::chart_view* chart(const char* name) const {
        return form->findChild<ui::chart_view*>(QString::fromLatin1(name));
    }

    ui_fixture f;
    ui::indicator_selector_window* selector = nullptr;
    ui::indicator_analysis_window* form = nullptr;
};

/// The seeded draw numbers: (i * 379 + 17) % 1000 for draw i.
inline int seeded(int i) {
    return (i * 379 + 17) % 1000;
}

} // namespace ternivo::testing
