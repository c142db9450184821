#pragma once

#include "views/comprehensive_list.h"

#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class QComboBox;

namespace ternivo::ui {

struct ui_services;
class list_grid_view;
class wrapping_tab_widget;

/// The comprehensive list "综合列表" (`Tf_zhlb`): the digit map "号码分布图" and the type lists
/// "形态列表一" and "形态列表二" over the draws between the two range boxes.
class comprehensive_list_window final : public QWidget {
    Q_OBJECT
  public:
    explicit comprehensive_list_window(ui_services& services, QWidget* parent = nullptr);
    ~comprehensive_list_window() override;

    wrapping_tab_widget* pages() const { return m_pages; }
    list_grid_view* grid(views::list_table table) const;
    QComboBox* start_box() const { return m_from; }
    QComboBox* end_box() const { return m_to; }

    /// 刷新: fills the table of the active tab.
    void refresh();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void tab_changed(int index);
    views::list_table active_table() const;
    /// Fills the range boxes with the table's draws: the start on `from` (the default start when no
    /// row has it), the end on the newest draw or on `to`.
    void fill_range_boxes(std::optional<std::int32_t> from, std::optional<std::int32_t> to);
    /// After a change of the table: the boxes offer the draws as they are now and the list is
    /// filled again, an end on the newest draw moving on to the new newest one.
    void follow_table();

    ui_services& m_services;
    wrapping_tab_widget* m_pages;
    std::vector<list_grid_view*> m_grids;
    QComboBox* m_from;
    QComboBox* m_to;
    std::size_t m_table_listener = 0;
};

} // namespace ternivo::ui
