#pragma once

#include <QDialog>

#include <cstdint>
#include <optional>
#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace ternivo::ui {

struct ui_services;
class chooser_rule_group;

/// The list chooser "选择": a check list of the values 0..2000 in 20 columns, of which the
/// configured range is offered, with the rule group (residues up to 9). For a condition without an
/// upper bound a last choice under the list, `cb_ormore` "N及以上", takes every value above the range.
class list_chooser_dialog final : public QDialog {
    Q_OBJECT
  public:
    explicit list_chooser_dialog(ui_services& services, QWidget* parent = nullptr);

    /// Offers first..last and, with `or_more`, the last choice "N及以上" for N = or_more; nothing
    /// ticked, every rule unticked.
    void configure(int first, int last, std::int32_t reference, std::optional<int> or_more = std::nullopt);
    /// The ticked values of the range, ascending, followed by N when "N及以上" is ticked.
    std::vector<int> chosen() const;
    /// Configures, shows the dialog modally and returns the ticked values on OK.
    std::optional<std::vector<int>> ask(int first, int last, std::int32_t reference,
                                        std::optional<int> or_more = std::nullopt);

    QListWidget* list() const { return m_list; }
    QCheckBox* or_more_box() const { return m_or_more_box; }

  private:
    void reset();
    void tick_range(const std::vector<int>& values, bool ticked);
    void tick_all(bool ticked);
    void choose_by_rules();

    ui_services& m_services;
    QListWidget* m_list;
    QCheckBox* m_or_more_box;
    chooser_rule_group* m_rules;
    int m_first = 0;
    int m_last = 0;
    std::int32_t m_reference = 0;
    std::optional<int> m_or_more;
};

} // namespace ternivo::ui
