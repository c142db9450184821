#pragma once

#include "filter/choosers.h"

#include <QGroupBox>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QDialog;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ternivo::ui {

/// The rule group `GroupBox1` of the two numeric choosers: parity, primality, residues, change from
/// the reference, value range and two-draw mean, with the button "按条件选择". The boxes keep their
/// tick behaviours here; the dialog reads the rules and applies them.
class chooser_rule_group final : public QGroupBox {
    Q_OBJECT
  public:
    /// Field widths of one chooser: residue rules 3..`highest_divisor`, digits of the change and
    /// range fields.
    struct field_widths {
        int highest_divisor;
        int change_digits;
        int range_digits;
    };

    chooser_rule_group(field_widths widths, QWidget* parent);

    /// The ticked rules and the texts of their fields.
    chooser_rules rules() const;
    /// Every rule box unticked, with its untick behaviour.
    void reset();

    QPushButton* select_button() const { return m_select; }
    /// Shows the reference value the change and two-draw mean rules measure from (the newest
    /// draw's value); nothing hides it.
    void show_reference(std::optional<std::int32_t> reference);

  private:
    struct residue_controls {
        QCheckBox* rule = nullptr;
        std::vector<QCheckBox*> residues;
    };
    struct range_controls {
        QCheckBox* rule = nullptr;
        QLineEdit* from = nullptr;
        QLineEdit* to = nullptr;
        QLabel* between = nullptr;
    };

    QCheckBox* add_choice_rule(const char* name, const QString& caption, QRadioButton*& first,
                               const char* first_name, const QString& first_caption, QRadioButton*& second,
                               const char* second_name, const QString& second_caption);
    range_controls add_range_rule(const QString& name, const QString& caption, const QString& between,
                                  int digits);
    static range_rule read(const range_controls& c);
    /// Connects a rule box to its tick behaviour and keeps both for reset().
    void add_behaviour(QCheckBox* box, std::function<void(bool)> behaviour);

    QCheckBox* m_parity;
    QRadioButton* m_odd = nullptr;
    QRadioButton* m_even = nullptr;
    QCheckBox* m_primality;
    QRadioButton* m_prime = nullptr;
    QRadioButton* m_composite = nullptr;
    std::vector<residue_controls> m_residues; ///< 除3余数 upwards
    range_controls m_change;
    range_controls m_range;
    range_controls m_mean;
    QPushButton* m_select;
    QLabel* m_reference;
    std::vector<std::pair<QCheckBox*, std::function<void(bool)>>> m_behaviours;
};

/// The buttons of a chooser, left to right: 重置 (with a reset command only), 全不选, 全选, 确定 and
/// 取消. 确定 and 取消 close the dialog, 确定 being the default button; 全不选 and 全选 call `choose_all`
/// with false and true.
std::vector<QPushButton*> make_chooser_buttons(QDialog* dialog, QWidget* parent, std::function<void()> reset,
                                               std::function<void(bool)> choose_all);

} // namespace ternivo::ui
