#pragma once

#include "window_chart_tab.h"

#include "views/moving_average_chart.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;

namespace ternivo::ui {

/// "均值走势图": the value and its moving averages, each line shown by its check box.
class moving_average_tab final : public window_chart_tab {
    Q_OBJECT
  public:
    explicit moving_average_tab(analysis_tab_context& context, QWidget* parent = nullptr);

  private:
    std::array<bool, views::moving_average_lines> shown_lines() const;

    std::array<QCheckBox*, views::moving_average_lines> m_lines{};
};

/// "余数走势图": the remainders of the value by 3, 4 and 5, by 6 and 7 or by 8 and 9 (`cb_ysstyle`).
class remainder_tab final : public window_chart_tab {
    Q_OBJECT
  public:
    explicit remainder_tab(analysis_tab_context& context, QWidget* parent = nullptr);

  private:
    QComboBox* m_style;
};

/// "特征图": odd/even, prime/composite and small/big of the value; `l_zzxs` shows the middle value.
class feature_tab final : public window_chart_tab {
    Q_OBJECT
  public:
    explicit feature_tab(analysis_tab_context& context, QWidget* parent = nullptr);

  protected:
    void refresh() override;

  private:
    QLabel* m_middle;
};

/// "变化量及尾数图": the value, its absolute change and its tail.
class change_tab final : public window_chart_tab {
    Q_OBJECT
  public:
    explicit change_tab(analysis_tab_context& context, QWidget* parent = nullptr);
};

/// "遗漏值走势": the omission of the value and its change.
class omission_trend_tab final : public window_chart_tab {
    Q_OBJECT
  public:
    explicit omission_trend_tab(analysis_tab_context& context, QWidget* parent = nullptr);
};

} // namespace ternivo::ui
