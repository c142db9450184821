/*
 * Stores a back-test grid as flat row-major vectors: display cells by row and column; kill values,
 * texts and right flags by row and formula; and one verdict per row. set_kill and set_verdict keep
 * the shown cell text in step with the recorded data. colours() derives each cell's paint from the
 * row's position, the row's verdict and the column's role.
 */
#include "kill_grid.h"

namespace ternivo {

namespace {

constexpr colour header_background{251, 183, 166};
constexpr colour accuracy_background{255, 162, 255};
constexpr colour all_right_background{139, 248, 145};
constexpr colour white{255, 255, 255};
constexpr colour excluded_background{214, 234, 235};
constexpr colour black{0, 0, 0};
constexpr colour blue{0, 0, 255};
constexpr colour draw_number_text{204, 102, 219};
constexpr colour red{255, 0, 0};
constexpr colour kill_list_text{248, 33, 242};
constexpr colour correct_text{13, 4, 172};
constexpr colour other_text{194, 75, 24};

/// What follows a right kill in its cell: blanks, then the word.
constexpr std::string_view right_gap = "    ";
constexpr std::string_view right_text = "正确";

} // namespace

// Every per-formula vector holds rows × formulas entries, right flags start at 0 and verdicts at
// none, so a kill never set reads as ok false and not right.
kill_grid::kill_grid(int rows, int columns, style look, int first_formula_column, int formulas)
    : m_rows(rows), m_columns(columns), m_style(look), m_first_formula(first_formula_column),
      m_formulas(formulas), m_cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns)),
      m_widths(static_cast<std::size_t>(columns)),
      m_kills(static_cast<std::size_t>(rows) * static_cast<std::size_t>(formulas)),
      m_kill_texts(static_cast<std::size_t>(rows) * static_cast<std::size_t>(formulas)),
      m_right(static_cast<std::size_t>(rows) * static_cast<std::size_t>(formulas), 0),
      m_verdicts(static_cast<std::size_t>(rows), row_verdict::none) {}

void kill_grid::set_kill(int row, int formula, kill_value kill, std::string text, bool right) {
    const std::size_t k = kill_index(row, formula);
    m_kills[k] = kill;
    m_right[k] = right ? 1 : 0;
    // The cell keeps the marked text while m_kill_texts keeps the bare one, so the copy into the
    // cell must happen before text is moved away.
    std::string& shown = cell(row, m_first_formula + formula);
    shown = text;
    if (right) shown.append(right_gap).append(right_text);
    m_kill_texts[k] = std::move(text);
}

std::string_view kill_grid::right_word() {
    return right_text;
}

void kill_grid::set_verdict(int row, row_verdict verdict, int column, std::string text) {
    m_verdicts[static_cast<std::size_t>(row)] = verdict;
    cell(row, column) = std::move(text);
}

std::string kill_grid::row_text(int row) const {
    std::string text;
    for (int c = 0; c < m_columns; ++c) {
        if (c) text += '\t';
        text += cell(row, c);
    }
    return text;
}

cell_colours kill_grid::colours(int row, int column) const {
    // Both header rows: row 0 and its repeat at N + 2, two rows from the end.
    if (row == 0 || row == m_rows - 2) return {header_background, black};
    // The accuracy row keeps the black text of the header row painted just before it.
    if (row == m_rows - 1) return {accuracy_background, black};

    colour background = white;
    if (verdict(row) == row_verdict::all_right)
        background = all_right_background;
    else if (verdict(row) == row_verdict::excluded)
        background = excluded_background;

    colour text;
    if (column == 0)
        text = blue;
    else if (column == 1)
        text = draw_number_text;
    else if (column == 2)
        text = red;
    else if (m_style == style::kill && column == m_columns - 2)
        text = kill_list_text;
    else if (column >= m_first_formula && column < m_first_formula + m_formulas)
        text = right(row, column - m_first_formula) ? correct_text : other_text;
    else
        text = other_text;
    return {background, text};
}

std::string formula_failure_text(int number, std::string_view message) {
    return "第" + std::to_string(number) + "条公式有误：" + std::string(message);
}

} // namespace ternivo
