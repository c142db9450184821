#pragma once

#include "filter/bet_filter.h"

#include "kill/kill_export.h"
#include "ledger/bet_record.h"
#include "shell/wait_banner.h"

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
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace ternivo::ui {

struct ui_services;
class custom_condition_page;
class dan_ma_two_code_page;
class filter_check_window;
class result_grid_model;
class task_runner;
class wrapping_tab_widget;

/// The bet filter "投注过滤": digit sets and bet type to a bet set, the 196 conditions (generated
/// from the condition table), custom conditions, dan-ma and two-code rules, the filter run, condition
/// files, the result grid, the prediction row and result files. All state and commands are those of
/// `bet_filter`; the window shows them and asks the user. The custom-condition page, the dan-ma and
/// two-code page and the result grid's model are parts of their own that the window composes.
class bet_filter_window final : public QWidget {
    Q_OBJECT
  public:
    explicit bet_filter_window(ui_services& services, QWidget* parent = nullptr);
    ~bet_filter_window() override;

    bet_filter& logic() { return m_logic; }

    /// Takes a forecast of the kill recommender as a custom condition at the end of the list: the
    /// window comes to the front on its custom-condition page with the custom conditions ticked.
    /// A full list refuses it, saying so.
    void take_exported_condition(const ternivo::kill_condition& condition, bool tolerated);
    /// Closes the 历史验证 result when the game changes: its draws are the other game's.
    void follow_game();
    /// Takes numbers as the bet set and the result set, as 导入号码 with "replace" does.
    void take_bet_set(const std::vector<int>& numbers);

  signals:
    /// 大底运算 with the result set and the bet type.
    void list_operations_requested(const std::vector<int>& numbers, ternivo::bet_type type);

  signals:
    /// "记入投注记录": the result list as a new bet record, with the plan that made it.
    void record_requested(const ternivo::bet_record& draft);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    struct condition_controls {
        QCheckBox* enabled = nullptr;
        QLineEdit* values = nullptr;
        QPushButton* choose = nullptr;
        QCheckBox* tolerated = nullptr;
    };

    // --- building
    QWidget* make_bet_controls();
    QWidget* make_condition_page(int tab);
    QWidget* make_run_controls();
    QWidget* make_check_controls();
    QWidget* make_results();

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
    /// 历史验证 over the period of combo_lsyz as a task of the window, shown in the result window
    /// when it ends; a cancelled check shows nothing.
    void check_history();
    void show_check_report();
    void reset_conditions();
    void save_conditions();
    void load_conditions();

    // --- prediction row and files
    void store_prediction();
    void clear_prediction();
    void save_results();
    void import_numbers();

    std::optional<int> selected_result_row() const;

    // --- showing the logic's state
    void show_digits();
    void show_condition(std::size_t index);
    void show_tolerance();
    void show_all_conditions();
    void show_results();

    ui_services& m_services;
    bet_filter m_logic;

    std::array<QLineEdit*, 3> m_digit_edits{};
    std::vector<condition_controls> m_conditions;
    wrapping_tab_widget* m_pages = nullptr;
    QLineEdit* m_random_count = nullptr;

    QComboBox* m_check_period = nullptr;
    QProgressBar* m_check_progress = nullptr;
    QPushButton* m_check_cancel = nullptr;
    filter_check_window* m_check_window = nullptr;
    task_runner* m_check_task = nullptr;
    task_runner* m_filter_task = nullptr;
    std::optional<shell::wait_scope> m_filter_waiting;
    std::optional<shell::wait_scope> m_check_waiting;

    QCheckBox* m_tolerance = nullptr;
    QComboBox* m_tolerance_limit = nullptr;

    custom_condition_page* m_custom = nullptr;
    dan_ma_two_code_page* m_rules = nullptr;

    result_grid_model* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_amount = nullptr;
    QLabel* m_status = nullptr; ///< what the last command of the result box did
};

} // namespace ternivo::ui
