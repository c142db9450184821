#pragma once

#include "ui_fixture.h"

#include "ui/filter/bet_filter_window.h"
#include "ui/wrapping_tab_widget.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <vector>

namespace ternivo::testing {

/// Clicks a widget as a user does: check boxes and radio buttons on their box, which a layout may
/// have stretched far beyond their caption, anything else in the middle.
inline void click_widget(QWidget* w) {
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(std::min(8, w->width() / 2), w->height() / 2));
    else
        QTest::mouseClick(w, Qt::LeftButton);
}

/// The program started on a seeded table, with the bet filter showing as start-up leaves it.
struct open_filter {
    explicit open_filter(int draws = 40) {
        f.seed(draws);
        f.start();
        window = f.window<ui::bet_filter_window>("Tf_tzgl");
        grid = window->findChild<QTableView*>("sg");
    }

    template <class Widget = QWidget> Widget* find(const char* name) const {
        return window->findChild<Widget*>(QString::fromLatin1(name));
    }
    void click(const char* name) { click_widget(find(name)); }
    QString text(const char* name) const { return find<QLineEdit>(name)->text(); }
    QString label(const char* name) const { return find<QLabel>(name)->text(); }

    /// Brings the page with this caption to the front, as a click on its tab does.
    void show_page(const QString& caption) {
        auto* pages = find<ui::wrapping_tab_widget>("PageControl1");
        for (int i = 0; i < pages->count(); ++i)
            if (pages->tabText(i) == caption) pages->setCurrentIndex(i);
        // Lay the page out, so its controls can be clicked.
        QApplication::processEvents();
    }

    int rows() const { return grid->model()->rowCount(); }
    QString cell(int row, int column) const { return grid->model()->index(row, column).data().toString(); }
    /// The numbers of the grid, top to bottom.
    std::vector<int> numbers() const {
        std::vector<int> out;
        for (int r = 0; r < rows(); ++r)
            out.push_back(cell(r, 1).toInt());
        return out;
    }
    void select_row(int row) {
        grid->scrollTo(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
    }

    ui_fixture f;
    ui::bet_filter_window* window = nullptr;
    QTableView* grid = nullptr;
};

/// Runs `act` on the next modal dialog of class `Dialog` once it is showing. A dialog that `act`
/// leaves open (a check in it failed) is cancelled, so the test goes on to report the failure.
template <class Dialog> void when_dialog_shows(std::function<void(Dialog*)> act) {
    when_modal_shows([act](QWidget* modal) {
        if (auto* d = qobject_cast<Dialog*>(modal)) {
            act(d);
            if (d->isVisible()) d->reject();
            return;
        }
        when_dialog_shows<Dialog>(act);
    });
}

inline void click_child(QWidget* parent, const char* name) {
    QWidget* w = parent->findChild<QWidget*>(QString::fromLatin1(name));
    QVERIFY2(w, name);
    click_widget(w);
}

/// Clicks the value labels of the value chooser, then 确定.
inline void click_values_and_ok(QWidget* chooser, const std::vector<int>& values) {
    for (const int v : values)
        click_child(chooser, QStringLiteral("l_value%1").arg(v).toLatin1().constData());
    click_child(chooser, "b_ok");
}

/// Clicks the items of the list chooser, then 确定.
inline void click_items_and_ok(QWidget* chooser, const std::vector<int>& values) {
    auto* list = chooser->findChild<QListWidget*>("CheckListBox1");
    for (const int v : values) {
        list->scrollToItem(list->item(v));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(v)).center());
    }
    click_child(chooser, "b_ok");
}

inline int digit_sum(int n) {
    return n / 100 + n / 10 % 10 + n % 10;
}

/// The numbers 0..999 for which `keep` holds, ascending.
inline std::vector<int> numbers_where(const std::function<bool(int)>& keep) {
    std::vector<int> out;
    for (int n = 0; n < 1000; ++n)
        if (keep(n)) out.push_back(n);
    return out;
}

} // namespace ternivo::testing
