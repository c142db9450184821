#pragma once

#include <QWidget>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ternivo {
class bet_filter;
}

namespace ternivo::ui {

struct ui_services;

/// The bet filter's page "自定义指标" (`ts_selfzb`): a formula or indicator name with its values,
/// 辅助输入, 取值, 添加 and 删除, and the list of custom conditions. The conditions are those of the
/// window's `bet_filter`.
class custom_condition_page final : public QWidget {
    Q_OBJECT
  public:
    custom_condition_page(ui_services& services, bet_filter& logic, QWidget* parent = nullptr);

    /// A custom condition at the end of the list, as the kill recommender hands over its forecast,
    /// with the custom conditions ticked. Returns whether it was taken; a refusal is told the user.
    bool append(std::string formula, std::span<const std::int32_t> values, bool tolerated);
    /// Shows the custom conditions as the logic holds them.
    void show_state();

  private:
    void formula_help();
    void choose_values();
    void add_condition();
    void delete_condition();

    ui_services& m_services;
    bet_filter& m_logic;
    QCheckBox* m_enabled = nullptr;
    QLineEdit* m_formula = nullptr;
    QLineEdit* m_values = nullptr;
    QCheckBox* m_tolerated = nullptr;
    QListWidget* m_list = nullptr;
    std::vector<QPushButton*> m_buttons;
};

} // namespace ternivo::ui
