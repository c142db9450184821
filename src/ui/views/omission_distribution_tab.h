#pragma once

#include "analysis_tab.h"

class QComboBox;
class QTableView;

namespace ternivo::ui {

class distribution_grid_model;

/// "遗漏分布图表": per draw of a range, where each value of the analysed range occurred and how long
/// it has been missing, coloured by zones, with hits and gaps at the bottom. The draw number, an
/// empty narrow column and the value stay in sight while the value columns scroll.
class omission_distribution_tab final : public analysis_tab {
    Q_OBJECT
  public:
    explicit omission_distribution_tab(analysis_tab_context& context, QWidget* parent = nullptr);
    ~omission_distribution_tab() override;

    void analysis_started() override;
    void tab_shown() override;

    /// The grid `sg_ylfbd`: its value columns (the three fixed ones are shown beside it).
    QTableView* grid() const { return m_values; }

  private:
    void refresh();
    void size_columns();

    distribution_grid_model* m_model;
    QTableView* m_fixed;
    QTableView* m_values;
    QComboBox* m_filter;
    QComboBox* m_order;
    QComboBox* m_zones;
    QComboBox* m_from;
    QComboBox* m_to;
    QComboBox* m_cell_width;
};

} // namespace ternivo::ui
