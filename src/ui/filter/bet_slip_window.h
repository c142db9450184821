#pragma once

#include "filter/bet_slip.h"

#include <QWidget>

#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QTableWidget;

namespace ternivo::ui {

struct ui_services;
class upload_export_dialog;

/// The bet slip "投注单" of the filter's result: the tickets that buy the list (kind, digits or
/// sum, bets, cost) and their total, ticks to switch off the kinds a shop does not sell, the upload
/// files for betting sites (导出投注文件) and 打印 with a print preview. State and commands are those
/// of `bet_slip`.
class bet_slip_window final : public QWidget {
    Q_OBJECT
  public:
    explicit bet_slip_window(ui_services& services, QWidget* parent = nullptr);

    const bet_slip& logic() const { return m_logic; }

    /// Takes the list the tickets are for, and shows them.
    void show_list(const bet_list& list, bet_type type);
    /// 导出投注文件: the choices, then the file name; the status line names the files written.
    void export_upload();
    /// 打印: the print preview of the slip; print_to draws the slip on a printer.
    void print();
    void print_to(QPrinter& printer);

  private:
    void show_tickets();

    ui_services& m_services;
    bet_slip m_logic;
    QLineEdit* m_draw;
    QLabel* m_list;
    std::vector<std::pair<ticket_kind, QCheckBox*>> m_kinds;
    QTableWidget* m_grid;
    QLabel* m_total;
    QLabel* m_status;
    upload_export_dialog* m_export;
};

} // namespace ternivo::ui
