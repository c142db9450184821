#pragma once

#include "core/spreadsheet.h"

#include <QString>
#include <Qt>

#include <filesystem>
#include <string_view>
#include <vector>

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace ternivo::ui {

struct ui_services;

/// A model whose cells show a value and its verdict together (a kill and "正确") says so for the
/// column through its horizontal header's data at `verdict_column_role` (true), and gives each cell's
/// value at `cell_value_role` and verdict at `cell_verdict_role` (for the grid's own header row: the
/// verdict column's header). Exports put the two in columns of their own.
inline constexpr int verdict_column_role = Qt::UserRole + 40;
inline constexpr int cell_value_role = Qt::UserRole + 41;
inline constexpr int cell_verdict_role = Qt::UserRole + 42;

/// The cells of a table model as they are shown: the header row from the horizontal header, then
/// each row's texts with their background and text colours where the model gives them, the columns
/// in the order of `columns` (all, in model order, when empty); a column of values with verdicts as
/// two columns, the verdict's headed by the column's header and "结果".
/// A model whose first row is its header (the grid's header hidden) gives `with_header` false.
sheet_rows sheet_of_model(const QAbstractItemModel& model, bool with_header = true,
                          const std::vector<int>& columns = {});

/// What a grid shows, as its exports write it: the columns in the order its header shows them, a
/// column without any text (a narrow separator) left out, a value and its verdict shown in one cell
/// put in two columns. A grid without a visible header shows its header
/// as the first row.
sheet_rows sheet_of_grid(const QTableView& grid);

/// 导出Excel and 导出CSV of a table: ask for the file (in the data root), append ".xlsx" or ".csv"
/// unless the name has it, write it whole and confirm in the window's status line. False when the
/// user cancelled or the writing failed (the failure is reported).
bool export_excel(QWidget* from, ui_services& services, const sheet_rows& rows, std::string_view sheet_name);
bool export_csv(QWidget* from, ui_services& services, const sheet_rows& rows);

/// Writes the files without asking; the paths are the chosen names with the extension appended.
std::filesystem::path export_excel_as(const std::filesystem::path& chosen, const sheet_rows& rows,
                                      std::string_view sheet_name);
std::filesystem::path export_csv_as(const std::filesystem::path& chosen, const sheet_rows& rows);

/// Gives a grid the context-menu commands "导出Excel" (action `a_export_excel`) and "导出CSV"
/// (`a_export_csv`) for what it shows, the sheet named `sheet_name`.
void add_table_exports(QTableView* grid, ui_services& services, const QString& sheet_name);

/// Says what a command did in the status line of the nearest window part around `from` that has
/// one (see set_status_line); nothing when there is none.
void show_status(const QWidget* from, const QString& text);

} // namespace ternivo::ui
