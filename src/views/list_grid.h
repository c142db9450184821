#pragma once

#include "canvas.h"

#include "core/draw_table.h"
#include "core/spreadsheet.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo::views {

namespace list_colours {
inline constexpr colour header{255, 203, 179};         ///< peach: header rows
inline constexpr colour summary_odd{176, 240, 182};    ///< statistics rows with an odd row number
inline constexpr colour summary_even{236, 176, 240};   ///< statistics rows with an even row number
inline constexpr colour pair_number{172, 253, 186};    ///< a number with exactly two equal digits
inline constexpr colour triple_number{250, 213, 205};  ///< a number with three equal digits
inline constexpr colour draw_number = colours::blue;   ///< column 0
inline constexpr colour drawn_number = colours::red;   ///< column 1
inline constexpr colour value_column{223, 95, 245};    ///< column 2 of the digit map
inline constexpr colour repeated_digit{213, 112, 241}; ///< circle of a digit drawn more than once
inline constexpr colour single_digit{190, 39, 35};     ///< circle of a digit drawn once
inline constexpr colour circled_text{252, 254, 216};   ///< a digit on its circle
inline constexpr colour omission_text{53, 96, 142};    ///< the other digit cells
} // namespace list_colours

/// One cell of a comprehensive-list grid as it is painted: the text centred on its fill, in its
/// ink; on a filled circle as high as the cell when `circle` is set; character by character in
/// `character_inks` (one per character) when those are given.
struct list_cell {
    std::string text;
    colour fill = colours::white;
    colour ink = colours::black;
    std::optional<colour> circle;
    std::vector<colour> character_inks;
};

/// A filled grid: rows of cells (row 0 the header), the columns that stay in place when the grid
/// scrolls sideways, and the cell the grid's cursor goes to.
struct list_grid {
    int fixed_columns = 0;
    std::vector<std::vector<list_cell>> rows;
    int cursor_row = 0;
    int cursor_column = 0;

    int row_count() const { return static_cast<int>(rows.size()); }
    int column_count() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
    const list_cell& cell(int row, int column) const {
        return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
};

/// The rows a list covers: from the row of `from_qs` forward to the row of `to_qs`, or to the end
/// of the table when that row comes before the start or no row has it. Nothing when no row has
/// `from_qs`.
struct list_rows {
    std::size_t first = 0;
    std::size_t last = 0;
};
std::optional<list_rows> rows_between(const history& table, std::int32_t from_qs, std::int32_t to_qs);

/// The cell texts, one grid row a line ("\n"), cells separated by tabs; empty cells give empty
/// fields. What "复制数据" copies and `ternivo-cli list` prints.
std::string tab_separated_text(const list_grid& grid);

/// The cells for a spreadsheet: texts with their fills (a circle's colour for a circled digit) and
/// inks (the first character's for a cell of coloured characters).
sheet_rows sheet_of(const list_grid& grid);

/// The cell texts as CSV for spreadsheet programs (see ternivo::csv_text): codes such as "012"
/// written so that the spreadsheet keeps them as text.
std::string csv_text(const list_grid& grid);

/// The colour of a character of a type cell: green for 邻 复 冷 零 小 奇 合, blue for 孤 中 温 壹 偶,
/// red for 传 隔 热 贰 大 质; black for any other.
colour type_character_colour(std::string_view character);

/// A type text (one class name per position) with each character in its colour.
list_cell type_cell(std::string text, colour fill);

/// The fill of a data row by the form of its drawn number: green for two equal digits, pink for
/// three, white otherwise.
colour number_form_fill(int number);

/// Splits UTF-8 text into its characters.
std::vector<std::string_view> utf8_characters(std::string_view text);

} // namespace ternivo::views
