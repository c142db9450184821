#pragma once

class QTableView;

namespace ternivo::ui {

/// The rows of a chart grid: a fixed height, no row header, one cell selected at a time, nothing
/// editable, the chart font.
void set_up_chart_grid_rows(QTableView* view, int row_height);

/// Ties the view of the frozen leading columns to the view of the value columns: the frozen one
/// scrolls up and down with the other, never sideways, and both keep a horizontal scroll bar so that
/// their rows stay level at the bottom.
void link_frozen_columns(QTableView* fixed, QTableView* values);

/// After the rows of both views changed: lays them out and puts the frozen view level with the view
/// of the value columns.
void lay_out_frozen_columns(QTableView* fixed, QTableView* values);

} // namespace ternivo::ui
