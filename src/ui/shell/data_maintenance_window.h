#pragma once

#include "shell/data_maintenance.h"
#include "shell/wait_banner.h"

#include <QWidget>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

namespace ternivo::ui {

struct ui_services;
class draw_table_model;
class task_runner;

/// Data maintenance: the draw history of the current game in the grid `DBGrid1`, edited in place,
/// with the commands to save, add, delete, import, export and refresh. 在线更新 fetches the results
/// page as a task of the window (bar `pb_zxgx`, 取消 `b_zxgx_cancel`); the draws it brings are taken
/// into the table on the window's thread.
class data_maintenance_window final : public QWidget {
    Q_OBJECT
  public:
    explicit data_maintenance_window(ui_services& services, QWidget* parent = nullptr);

    draw_table_model* grid_model() const { return m_model; }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void save_edit();
    void add();
    void delete_current();
    void import_replacing();
    void import_adding();
    void import_file(ternivo::import_mode mode);
    void export_file();
    void refresh_all();
    void online_update();

    /// Puts the grid's current row on the table's current row.
    void follow_cursor();
    void grid_row_chosen();

    ui_services& m_services;
    shell::data_maintenance m_logic;
    draw_table_model* m_model;
    QTableView* m_grid;
    QLabel* m_status; ///< what the last export or full update did
    task_runner* m_update = nullptr;
    std::optional<shell::wait_scope> m_update_waiting;
    bool m_following_cursor = false;
};

} // namespace ternivo::ui
