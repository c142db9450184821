#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace ternivo::views {
class indicator_analysis;
class sortable_slot_chart;
} // namespace ternivo::views

namespace ternivo::ui {

struct ui_services;
class chart_view;

/// What every tab of the indicator analysis result form is given.
struct analysis_tab_context {
    ui_services& services;
    views::indicator_analysis& analysis;
};

/// One tab of the result form. The form calls `analysis_started` on every tab when a new analysis
/// begins (its show step) and `tab_shown` when the tab becomes the current one.
class analysis_tab : public QWidget {
    Q_OBJECT
  public:
    explicit analysis_tab(analysis_tab_context& context, QWidget* parent = nullptr);

    virtual void analysis_started() {}
    virtual void tab_shown() {}
    /// Another view moved the views' position; a shown tab that draws from it draws again.
    virtual void follow_position() {}

  signals:
    /// The tab's own paging moved the views' position.
    void position_moved();

  protected:
    /// Runs a statistics command under the wait banner; a failure goes to the error box.
    bool run_statistics(const std::function<void()>& command);
    /// Runs a command; a failure goes to the error box, a returned message to a message box.
    bool run(const std::function<void()>& command);

    QPushButton* make_button(const char* name, const QString& caption, void (analysis_tab::*slot)());
    template <class Tab>
    QPushButton* make_button(const char* name, const QString& caption, void (Tab::*slot)()) {
        return make_button(name, caption, static_cast<void (analysis_tab::*)()>(slot));
    }

    /// A centred row: the two range boxes around "<=统计区域<=", the recount button named `recount_name`
    /// running `recount`, then `extras`.
    template <class Tab>
    QHBoxLayout* make_range_row(QWidget* from, QWidget* to, const char* recount_name, void (Tab::*recount)(),
                                std::initializer_list<QWidget*> extras = {}) {
        return range_row(from, to, make_button(recount_name, QStringLiteral("重新统计 "), recount), extras);
    }

    /// The buttons 升序显示, 降序显示, 常规显示, 上一页, 下一页, 上一条 and 下一条 of a sortable chart,
    /// named `names` in that order, in a row; each acts on `page` and redraws `chart`.
    QHBoxLayout* make_slot_buttons(views::sortable_slot_chart& page, chart_view* chart,
                                   const std::array<const char*, 7>& names);

    /// Adds to `row` the buttons 上一页, 下一页, 上一条 and 下一条 of a paged list chart, named `names`
    /// in that order; each runs its move of `moves` and redraws `chart`.
    void add_page_buttons(QHBoxLayout* row, chart_view* chart, const std::array<const char*, 4>& names,
                          const std::array<std::function<void()>, 4>& moves);

    analysis_tab_context& m_context;

  private:
    QHBoxLayout* range_row(QWidget* from, QWidget* to, QPushButton* recount,
                           std::initializer_list<QWidget*> extras);
};

/// A combo box of draw numbers (oldest first), `selected` chosen; signals are blocked while it fills.
void fill_draw_number_box(QComboBox* box, const std::vector<std::int32_t>& numbers, std::size_t selected);
/// A line edit for a draw number or a value: digits only, at most `digits` of them.
QLineEdit* make_number_edit(const char* name, int digits, QWidget* parent);

} // namespace ternivo::ui
