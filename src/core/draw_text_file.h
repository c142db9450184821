#pragma once

#include "draw_file_format.h"
#include "draw_table.h"
#include "history_series.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo {

enum class import_mode {
    replace, ///< delete every row first
    add,     ///< skip draws whose number is already in the table
};

/// Reads a draw file (any format `draw_text_parser` knows) a piece at a time: a file that is no
/// draw file is refused at its first bad line. Only regular files of at most `file_size_limit`
/// bytes are read.
draw_file_contents read_draw_file(const std::filesystem::path& path);

/// Whether a replacing import of no draws may empty the table.
enum class empty_replace { refuse, allow };

/// The message refusing to replace the table by a file without draws.
std::string empty_replace_message();

/// The entries in ascending draw order, each draw once. A draw listed twice with different numbers
/// is refused naming the draw and both lines; listed twice with the same number it is taken once.
std::vector<draw_entry> distinct_draws(const std::vector<draw_entry>& entries);

/// Imports the entries as one bulk change, refreshing the computed fields of each added row; on any
/// failure the table is left exactly as before. A replacing import of no entries is refused unless
/// `empty` allows it. Returns the number of rows added.
std::size_t import_draws(draw_table& table, const std::vector<draw_entry>& entries, import_mode mode,
                         const lwr_settings& settings, empty_replace empty = empty_replace::refuse);
std::size_t import_draw_file(draw_table& table, const std::filesystem::path& path, import_mode mode,
                             const lwr_settings& settings, empty_replace empty = empty_replace::refuse);

/// Every row, first to last: the draw number, one blank and the drawn number in three digits, each
/// line ended by CR LF.
std::string format_draw_text(const draw_table& table);
void export_draw_file(const draw_table& table, const std::filesystem::path& path);

/// Every real draw as a spreadsheet table: UTF-8 with BOM, the header "期号,百位,十位,个位,开奖号码",
/// the number written ="070" so that a spreadsheet keeps its leading zeros; CR LF line ends.
std::string format_draw_csv(const draw_table& table);
/// Writes the spreadsheet table; returns the number of draws written.
std::size_t export_draw_csv(const draw_table& table, const std::filesystem::path& path);

/// The demo history both front ends create: its size and the seed of its generator.
inline constexpr int demo_draw_count = 7000;
inline constexpr std::uint32_t demo_seed = 20041018;

/// Fills an empty table with `count` synthetic draws (uniform numbers from a seeded generator,
/// draw numbers 2004001 on with 358 draws a year). Refuses a table that holds draws.
std::size_t fill_demo_draws(draw_table& table, int count, std::uint32_t seed, const lwr_settings& settings);

} // namespace ternivo
