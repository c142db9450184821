#pragma once

#include "kill/custom_kill.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace ternivo::ui {

struct ui_services;

/// "自定义杀号设置": the indicator of a new custom kill (a system indicator or a formula of the
/// user's) and its range. 确定 refuses settings a file cannot be made of, with the reason.
class custom_kill_settings_dialog final : public QDialog {
    Q_OBJECT
  public:
    explicit custom_kill_settings_dialog(ui_services& services, QWidget* parent = nullptr);

    /// Shows the dialog as a new one (first system indicator, range 0 to 999); the settings on OK.
    std::optional<custom_kill_settings> ask();

    void accept() override;

  private:
    /// The first system indicator with its range.
    void reset();
    /// The settings as the controls hold them; nothing (and a message shown) when a range box
    /// holds no whole number.
    std::optional<custom_kill_settings> settings();
    void update_enabled();
    /// Shows the catalogue range of the chosen system indicator.
    void show_indicator_range();

    ui_services& m_services;
    QRadioButton* m_system;
    QComboBox* m_indicators;
    QRadioButton* m_formula_choice;
    QLineEdit* m_formula;
    QWidget* m_formula_help;
    QComboBox* m_from;
    QComboBox* m_to;
};

} // namespace ternivo::ui
