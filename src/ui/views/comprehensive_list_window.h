#pragma once

#include "views/comprehensive_list.h"

#include <QWidget>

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

    ui_services& m_services;
    wrapping_tab_widget* m_pages;
    std::vector<list_grid_view*> m_grids;
    QComboBox* m_from;
    QComboBox* m_to;
};

} // namespace ternivo::ui
