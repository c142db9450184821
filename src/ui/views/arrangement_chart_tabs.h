#pragma once

#include "window_chart_tab.h"

#include <array>
#include <optional>
#include <string>

class QComboBox;
class QRadioButton;

namespace ternivo::ui {

/// A window chart of the values on a fixed arrangement: a range it cannot show hides the image and
/// says why, each time the chart would be drawn.
class arrangement_chart_tab : public window_chart_tab {
    Q_OBJECT
  public:
    using window_chart_tab::window_chart_tab;

  protected:
    void refresh() override;
    /// The refusal of the analysed range, if any.
    virtual std::optional<std::string> refusal() const = 0;
};

/// "数据分布图": the values 0..33 grouped by their remainder, 图一 (by 2) .. 图八 (by 9).
class distribution_chart_tab final : public arrangement_chart_tab {
    Q_OBJECT
  public:
    explicit distribution_chart_tab(analysis_tab_context& context, QWidget* parent = nullptr);

  protected:
    std::optional<std::string> refusal() const override;

  private:
    int figure() const;

    std::array<QRadioButton*, 8> m_figures{};
};

/// "田野走势图": the values 0..35 in four rows of nine, five layouts (`cb_mlsjtyzsd`).
class field_chart_tab final : public arrangement_chart_tab {
    Q_OBJECT
  public:
    explicit field_chart_tab(analysis_tab_context& context, QWidget* parent = nullptr);

  protected:
    std::optional<std::string> refusal() const override;

  private:
    QComboBox* m_layout;
};

} // namespace ternivo::ui
