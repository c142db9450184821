#pragma once

#include <QDialog>

#include <cstdint>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace ternivo::ui {

struct ui_services;
class chooser_rule_group;
class value_label;

/// The value chooser "选择": one coloured label per value of a small range (0..180), clicked to
/// choose (or with the keyboard: Tab and the arrow keys move between values, Space toggles one),
/// with the rule group that proposes values from the reference value of the latest draw, shown in
/// the group. The dialog comes back where it was last shown.
class value_chooser_dialog final : public QDialog {
    Q_OBJECT
  public:
    explicit value_chooser_dialog(ui_services& services, QWidget* parent = nullptr);

    /// Lays the dialog out for first..last; with a reference value the rule group is shown.
    void configure(int first, int last, std::optional<std::int32_t> reference);
    /// The chosen values of the range, ascending.
    std::vector<int> chosen() const;
    /// Configures, shows the dialog modally and returns the chosen values on OK.
    std::optional<std::vector<int>> ask(int first, int last, std::optional<std::int32_t> reference);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void reset();
    void choose_all(bool chosen);
    void choose_by_rules();
    /// The arrow keys on a value: the focus goes `dx` values on or `dy` rows down, within the range.
    void step_focus(int value, int dx, int dy);

    ui_services& m_services;
    std::vector<value_label*> m_labels;
    chooser_rule_group* m_rules;
    std::vector<QPushButton*> m_buttons;
    int m_first = 0;
    int m_last = 0;
    std::optional<std::int32_t> m_reference;
    std::vector<int> m_row_tops; ///< the top of each value's label, first..last
};

} // namespace ternivo::ui
