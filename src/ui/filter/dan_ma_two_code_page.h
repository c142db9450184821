#pragma once

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QVBoxLayout;

namespace ternivo {
class filter_conditions;
}

namespace ternivo::ui {

struct ui_services;

/// The bet filter's page "胆码及二码" (`ts_dmem`): the dan-ma group (digits, counts, 仅计算一次) and
/// the two-code group (kind and codes), each with 保留/删除, 容错, 加入/删除/全删 and its rule list.
/// The rules are those of the window's filter conditions.
class dan_ma_two_code_page final : public QWidget {
    Q_OBJECT
  public:
    dan_ma_two_code_page(ui_services& services, filter_conditions& conditions, QWidget* parent = nullptr);

    /// Shows both rule lists as the conditions hold them.
    void show_state();

  private:
    /// The controls both rule groups share: 保留/删除, 容错 and the list.
    struct rule_list_controls {
        QRadioButton* retain = nullptr;
        QCheckBox* tolerated = nullptr;
        QListWidget* list = nullptr;
    };
    struct rule_list_commands {
        void (dan_ma_two_code_page::*add)();
        void (dan_ma_two_code_page::*remove)();
        void (dan_ma_two_code_page::*clear)();
    };

    QGroupBox* make_dan_ma_group();
    QGroupBox* make_two_code_group();
    /// Adds the shared rule controls, named after `kind` (dm, em), to a rule group.
    rule_list_controls make_rule_list(QGroupBox* group, QVBoxLayout* layout, const char* kind,
                                      rule_list_commands commands);

    void add_dan_ma_rule();
    void delete_dan_ma_rule();
    void clear_dan_ma_rules();
    void add_two_code_rule();
    void delete_two_code_rule();
    void clear_two_code_rules();

    ui_services& m_services;
    filter_conditions& m_conditions;
    QLineEdit* m_dm_digits = nullptr;
    std::array<QCheckBox*, 4> m_dm_counts{};
    QCheckBox* m_dm_once = nullptr;
    rule_list_controls m_dan_ma;
    QComboBox* m_em_kind = nullptr;
    QLineEdit* m_em_codes = nullptr;
    rule_list_controls m_two_code;
};

} // namespace ternivo::ui
