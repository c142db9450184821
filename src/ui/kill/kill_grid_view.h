#pragma once

#include "kill/kill_grid.h"

#include <QTableView>

namespace ternivo::ui {

class kill_grid_model;

/// A back-test grid as the kill tabs show it: every cell painted by the grid's colour rules, text
/// 4 pixels below the cell's top and centred, columns as wide as the grid's width texts. A mouse
/// press on a row is reported with `row_pressed`.
class kill_grid_view final : public QTableView {
    Q_OBJECT
  public:
    explicit kill_grid_view(QWidget* parent = nullptr);

    /// Shows a copy of `grid`. Selects column 1 of the last row.
    void show_grid(const kill_grid& grid);
    /// The text of a cell as shown.
    QString cell_text(int row, int column) const;

  signals:
    void row_pressed(int row);

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    kill_grid_model* m_model;
};

} // namespace ternivo::ui
