#pragma once

#include <QDialog>

#include <cstdint>
#include <optional>
#include <vector>

class QListWidget;
class QPushButton;

namespace ternivo::ui {

struct ui_services;
class chooser_rule_group;

/// The list chooser "选择": a check list of the values 0..2000 in 20 columns, of which the
/// configured range is offered, with the rule group (residues up to 9).
class list_chooser_dialog final : public QDialog {
    Q_OBJECT
  public:
    explicit list_chooser_dialog(ui_services& services, QWidget* parent = nullptr);

    /// Offers first..last, nothing ticked, every rule unticked.
    void configure(int first, int last, std::int32_t reference);
    /// The ticked values of the range, ascending.
    std::vector<int> chosen() const;
    /// Configures, shows the dialog modally and returns the ticked values on OK.
    std::optional<std::vector<int>> ask(int first, int last, std::int32_t reference);

    QListWidget* list() const { return m_list; }

  private:
    void reset();
    void tick_range(const std::vector<int>& values, bool ticked);
    void tick_all(bool ticked);
    void choose_by_rules();

    ui_services& m_services;
    QListWidget* m_list;
    chooser_rule_group* m_rules;
    int m_first = 0;
    int m_last = 0;
    std::int32_t m_reference = 0;
};

} // namespace ternivo::ui
