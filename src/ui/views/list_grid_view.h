#pragma once

#include "views/list_grid.h"

#include <QWidget>

#include <filesystem>

class QAction;
class QTableView;

namespace ternivo::ui {

struct ui_services;
class list_grid_model;

/// A grid of the comprehensive list: the cells painted with their fills, circles and coloured
/// characters; the fixed columns stay in place while the others scroll sideways. Its context menu
/// offers "导出Excel", "导出CSV" and "复制数据".
class list_grid_view final : public QWidget {
    Q_OBJECT
  public:
    list_grid_view(ui_services& services, const QString& name, QWidget* parent = nullptr);
    ~list_grid_view() override;

    /// Shows a newly filled grid and puts the cursor on its cursor cell.
    void set_grid(views::list_grid grid);
    const views::list_grid& grid() const;

    /// The view of the scrolling columns, whose object name is the grid's.
    QTableView* values_view() const { return m_values; }
    QTableView* fixed_view() const { return m_fixed; }

    /// 导出CSV to a chosen file: ".csv" is appended unless the name has it; written whole or not at all.
    void export_csv_as(const std::filesystem::path& chosen) const;
    /// 导出CSV with the save dialog, starting in the data root.
    void export_csv();
    /// 导出Excel: the cells with their fills and colours, codes as text cells.
    void export_excel_as(const std::filesystem::path& chosen) const;
    void export_excel();
    /// 复制数据: the cell texts, tab-separated, to the clipboard.
    void copy_data() const;

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void size_columns();

    ui_services& m_services;
    list_grid_model* m_model;
    QTableView* m_fixed;
    QTableView* m_values;
    QAction* m_export;
    QAction* m_export_excel;
    QAction* m_copy;
};

} // namespace ternivo::ui
