#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ternivo {

/// A cell of a table handed to a spreadsheet program: its text and, when the grid paints them, the
/// fill and the text colour (0xRRGGBB).
struct sheet_cell {
    sheet_cell(std::string cell_text = {}, std::optional<std::uint32_t> cell_fill = std::nullopt,
               std::optional<std::uint32_t> cell_ink = std::nullopt)
        : text(std::move(cell_text)), fill(cell_fill), ink(cell_ink) {}

    std::string text;
    std::optional<std::uint32_t> fill;
    std::optional<std::uint32_t> ink;
};

/// A table for export, row 0 the header row; rows may differ in length.
using sheet_rows = std::vector<std::vector<sheet_cell>>;

/// How a cell goes into a spreadsheet. A number is a plain decimal ("12", "-3", "13.5") that a
/// spreadsheet reads back unchanged. A code is a text a spreadsheet would turn into something else:
/// digits with a leading zero ("012", "07"), long digit strings, or digits joined by ":", "-", "/",
/// "." ("2:0:1" would become a time, "1-2" a date), and texts starting with "=", "+", "-" or "@"
/// (read as formulas; a lone dash is no formula). Everything else is plain text.
enum class cell_kind { number, code, text };
cell_kind kind_of(std::string_view text);

/// How each cell of a table is written. A column keeps one type: in a column that holds a code of
/// digits ("000", "023") every number is written as a code too ("781"), so that sorting and filters
/// see one kind of value. Row 0, the header, is text whatever it holds.
std::vector<std::vector<cell_kind>> written_kinds(const sheet_rows& rows);

/// One CSV field: a code as the formula ="012", so that the spreadsheet keeps it as text; quoted
/// when it holds a comma, a quote or a line break.
std::string csv_field(std::string_view text);
/// The same for a cell written as `kind`.
std::string csv_field(std::string_view text, cell_kind kind);

/// The table as CSV: UTF-8 with a byte-order mark, fields separated by commas, lines ending in CR LF;
/// the cells as written_kinds has them.
std::string csv_text(const sheet_rows& rows);

/// The table without its columns that hold no text in any row (a narrow separator of a grid).
sheet_rows without_empty_columns(const sheet_rows& rows);

/// Writes the table as an Excel workbook (.xlsx) of one sheet named `sheet_name`: numbers as
/// numbers, codes and texts as text cells (as written_kinds has them), the fills and text colours
/// kept, the header row bold. Written whole or not at all; throws `error` when it cannot be written.
void write_xlsx(const std::filesystem::path& path, const sheet_rows& rows, std::string_view sheet_name);

} // namespace ternivo
