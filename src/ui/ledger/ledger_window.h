#pragma once

#include "ledger/bet_ledger.h"

#include <QWidget>

#include <cstddef>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace ternivo::ui {

struct ui_services;
class chart_view;
class ledger_record_dialog;

/// The bet ledger "投注记录" (`Tf_tzjl`): the records of the current game with their state and money
/// (`sg_tzjl`), the selected record's checked draws (`sg_tzjl_kj`) and bets (`m_tzjl_info`), the
/// totals over all records and over a period of draws with the honest figures (expected hits, the
/// p-value and the reminder), and the chart of the cumulative net beside the expected return line
/// (`cv_tzjl`). Records are made from pasted numbers or a number file (`b_tzjl_add`) and from the bet
/// filter's result; 导出Excel and 导出CSV write the list and the draws. All state and commands are
/// those of `bet_ledger`; the window asks the user and shows what it returns. It follows every change
/// of the table, which the session has checked the ledger against before.
class ledger_window final : public QWidget {
    Q_OBJECT
  public:
    explicit ledger_window(ui_services& services, QWidget* parent = nullptr);
    ~ledger_window() override;

    bet_ledger& logic() { return m_logic; }
    ledger_record_dialog* record_dialog() const { return m_dialog; }
    /// The number of the record selected in the list; nothing when none is.
    std::optional<int> selected_record() const;
    /// Selects the record with this number in the list.
    void select_record(int id);

    /// Records the filter's result: asks for the multiple, the draws and the rest, stores the record
    /// and shows it.
    void record_draft(const ternivo::bet_record& draft);
    /// Shows the records of the game now current.
    void follow_game();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* make_totals();
    /// Asks for a record in the dialog until it is stored or the user gives up; the record's number.
    std::optional<int> enter_record(const record_form& form);
    void add_record();
    void change_record();
    void delete_record();
    void count_period();
    void export_list(bool excel);
    void export_draws(bool excel);

    /// Reads the ledger again and shows it, keeping the selection.
    void refresh();
    void show_entries();
    void show_selected();
    void show_totals();

    ui_services& m_services;
    bet_ledger m_logic;
    prize_table m_prizes;
    std::optional<draw_period> m_period;
    ledger_curve m_curve;
    std::size_t m_table_listener = 0;

    ledger_record_dialog* m_dialog = nullptr;
    QTableWidget* m_list = nullptr;
    QTableWidget* m_draws = nullptr;
    QPlainTextEdit* m_info = nullptr;
    QLabel* m_all_money = nullptr;
    QLabel* m_all_chance = nullptr;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QLabel* m_period_money = nullptr;
    QLabel* m_period_chance = nullptr;
    chart_view* m_chart = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace ternivo::ui
