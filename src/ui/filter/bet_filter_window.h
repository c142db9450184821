#pragma once

#include "filter/bet_filter.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QVBoxLayout;

namespace ternivo::ui {

struct ui_services;
class result_grid_model;

/// The bet filter "投注过滤": digit sets and bet type to a bet set, the 196 conditions (generated
/// from the condition table), custom conditions, dan-ma and two-code rules, the filter run, condition
/// files, the result grid, the prediction row and result files. All state and commands are those of
/// `bet_filter`; the window shows them and asks the user.
class bet_filter_window final : public QWidget {
    Q_OBJECT
  public:
    explicit bet_filter_window(ui_services& services, QWidget* parent = nullptr);
    ~bet_filter_window() override;

    bet_filter& logic() { return m_logic; }

    /// A custom condition at the end of the list, as the kill recommender hands over its forecast.
    void append_custom_condition(std::string formula, std::span<const std::int32_t> values, bool tolerated);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    struct condition_controls {
        QCheckBox* enabled = nullptr;
        QLineEdit* values = nullptr;
        QPushButton* choose = nullptr;
        QCheckBox* tolerated = nullptr;
    };

    /// The controls both rule groups share: 保留/删除, 容错, 加入/删除/全删 and the list.
    struct rule_list_controls {
        QRadioButton* retain = nullptr;
        QCheckBox* tolerated = nullptr;
        QListWidget* list = nullptr;
    };
    struct rule_list_commands {
        void (bet_filter_window::*add)();
        void (bet_filter_window::*remove)();
        void (bet_filter_window::*clear)();
    };

    // --- building
    QWidget* make_bet_controls();
    QWidget* make_condition_page(int tab);
    QWidget* make_custom_page();
    QWidget* make_rules_page();
    /// Adds the shared rule controls, named after `kind` (dm, em), to a rule group.
    rule_list_controls make_rule_list(QGroupBox* group, QVBoxLayout* layout, const char* kind,
                                      rule_list_commands commands);
    QWidget* make_run_controls();
    QWidget* make_results();
    QPushButton* make_button(const char* name, const QString& caption, void (bet_filter_window::*command)(),
                             QWidget* parent);

    // --- bets
    void choose_digits(std::size_t position);
    void generate_bets();
    void random_bets();
    void add_numbers();
    void remove_numbers();
    /// Asks for numbers in the number-list dialog under `caption` and hands them to `apply`.
    void edit_numbers(std::string_view caption, void (bet_filter::*apply)(std::string_view));
    void single_to_group();
    void group_to_single();

    // --- conditions and the run
    void tick_condition(std::size_t index, bool ticked);
    void tick_condition_tolerance(std::size_t index, bool ticked);
    void choose_condition_values(std::size_t index);
    void run_filter();
    void reset_conditions();
    void save_conditions();
    void load_conditions();

    // --- custom conditions
    void formula_help();
    void choose_custom_values();
    void add_custom();
    void delete_custom();

    // --- dan-ma and two-code rules
    void add_dan_ma_rule();
    void delete_dan_ma_rule();
    void clear_dan_ma_rules();
    void add_two_code_rule();
    void delete_two_code_rule();
    void clear_two_code_rules();

    // --- prediction row and files
    void store_prediction();
    void clear_prediction();
    void save_results();
    void import_numbers();

    /// Opens the chooser a request names; the chosen values on OK.
    std::optional<std::vector<int>> choose(const chooser_request& request);
    std::optional<int> selected_result_row() const;

    // --- showing the logic's state
    void show_digits();
    void show_condition(std::size_t index);
    void show_tolerance();
    void show_custom();
    void show_rules();
    void show_all_conditions();
    void show_results();

    ui_services& m_services;
    bet_filter m_logic;

    std::array<QLineEdit*, 3> m_digit_edits{};
    std::vector<condition_controls> m_conditions;
    QTabWidget* m_pages = nullptr;
    QLineEdit* m_random_count = nullptr;

    QCheckBox* m_tolerance = nullptr;
    QComboBox* m_tolerance_limit = nullptr;

    QCheckBox* m_custom = nullptr;
    QLineEdit* m_custom_formula = nullptr;
    QLineEdit* m_custom_values = nullptr;
    QCheckBox* m_custom_tolerated = nullptr;
    QListWidget* m_custom_list = nullptr;
    std::vector<QPushButton*> m_custom_buttons;

    QLineEdit* m_dm_digits = nullptr;
    std::array<QCheckBox*, 4> m_dm_counts{};
    QCheckBox* m_dm_once = nullptr;
    rule_list_controls m_dan_ma;
    QComboBox* m_em_kind = nullptr;
    QLineEdit* m_em_codes = nullptr;
    rule_list_controls m_two_code;

    result_grid_model* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_amount = nullptr;
};

} // namespace ternivo::ui
