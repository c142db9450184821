#pragma once

#include "core/colour.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo {

struct cell_colours {
    colour background;
    colour text;
    bool operator==(const cell_colours&) const = default;
};

/// How a draw row of a back-test ended: every kill right (a base set: a hit), not, or (a base set)
/// a draw of a form its style leaves out. The forecast row and the header rows have none.
enum class row_verdict { none, all_right, wrong, excluded };

/// A formula's kill in one cell: the value it gave (`ok` false when it failed or gave none; a base
/// set's cell holds the recommended number).
struct kill_value {
    std::int32_t value = 0;
    bool ok = false;
    bool operator==(const kill_value&) const = default;
};

/// How a column's width is found: the width of `text` times `repeat`, plus 20 pixels; an empty
/// text leaves the grid's default width.
struct column_width {
    std::string text;
    int repeat = 1;
};

/// The result grid of a back-test, as the tab shows it: row 0 the header, rows 1..N one draw each
/// (oldest first), N + 1 the forecast row, N + 2 the header again, N + 3 the accuracy row. Columns:
/// 序号, 期号, the value column, an optional extra column, one column per formula, then (kill kinds)
/// the kill list and the verdict.
class kill_grid {
  public:
    enum class style { kill, base_set };

    /// The empty grid a tab starts with: 13 rows, 14 columns.
    kill_grid() : kill_grid(13, 14, style::kill, 3, 0) {}
    kill_grid(int rows, int columns, style look, int first_formula_column, int formulas);

    int row_count() const { return m_rows; }
    int column_count() const { return m_columns; }
    const std::string& cell(int row, int column) const { return m_cells[index(row, column)]; }
    std::string& cell(int row, int column) { return m_cells[index(row, column)]; }
    /// The cells of one row, tab-separated.
    std::string row_text(int row) const;

    /// N: the draws from the start draw to the newest one.
    int draws() const { return m_rows - 4; }
    int formulas() const { return m_formulas; }
    int first_formula_column() const { return m_first_formula; }
    style look() const { return m_style; }

    std::vector<column_width>& widths() { return m_widths; }
    const std::vector<column_width>& widths() const { return m_widths; }

    /// "第N条公式有误：MESSAGE" for the formula that failed last, or empty.
    const std::string& failure() const { return m_failure; }
    void set_failure(std::string text) { m_failure = std::move(text); }

    /// Records a formula's kill at `row` (formula 0 is the first), whether it was right, and how it
    /// reads (`text`: a number, a pattern; empty when the formula gave none); the cell shows the text
    /// followed by the mark of a right kill.
    void set_kill(int row, int formula, kill_value kill, std::string text, bool right);
    /// The kill of a formula at `row`; `ok` false where none was set.
    kill_value kill(int row, int formula) const { return m_kills[kill_index(row, formula)]; }
    /// How that kill reads, without the mark of a right kill.
    const std::string& kill_text(int row, int formula) const {
        return m_kill_texts[kill_index(row, formula)];
    }
    bool right(int row, int formula) const { return m_right[kill_index(row, formula)] != 0; }
    /// Whether `column` holds the formulas' kills.
    bool is_formula_column(int column) const {
        return column >= m_first_formula && column < m_first_formula + m_formulas;
    }
    /// The word a right kill's cell shows after its kill.
    static std::string_view right_word();
    /// Records the verdict of a draw row and writes its text into `column`.
    void set_verdict(int row, row_verdict verdict, int column, std::string text);
    row_verdict verdict(int row) const { return m_verdicts[static_cast<std::size_t>(row)]; }

    /// Background and text colour of a cell.
    cell_colours colours(int row, int column) const;

  private:
    std::size_t kill_index(int row, int formula) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_formulas) +
               static_cast<std::size_t>(formula);
    }
    std::size_t index(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_columns) +
               static_cast<std::size_t>(column);
    }

    int m_rows;
    int m_columns;
    style m_style;
    int m_first_formula;
    int m_formulas;
    std::vector<std::string> m_cells;
    std::vector<column_width> m_widths;
    std::vector<kill_value> m_kills;       ///< per row and formula
    std::vector<std::string> m_kill_texts; ///< per row and formula
    std::vector<std::uint8_t> m_right;     ///< per row and formula: whether the kill was right
    std::vector<row_verdict> m_verdicts;
    std::string m_failure;
};

/// "第" + number + "条公式有误：" + message.
std::string formula_failure_text(int number, std::string_view message);

} // namespace ternivo
