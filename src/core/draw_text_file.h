#pragma once

#include "draw_table.h"
#include "history_series.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo {

/// One draw read from a draw text file, with the line it came from.
struct draw_entry {
    std::int32_t qs;
    std::int32_t hm;
    int line;
};

enum class import_mode {
    replace, ///< delete every row first
    add,     ///< skip draws whose number is already in the table
};

/// Reads draw text: each line starts with the draw number and the drawn number; the rest of a line
/// is ignored; blank lines are skipped; a draw number 0 ends the list. A line that does not start
/// with two integers, or a drawn number outside 0..999, is an error naming the line.
std::vector<draw_entry> parse_draw_text(std::string_view text);

/// Imports the entries as one bulk change, refreshing the computed fields of each added row; on any
/// failure the table is left exactly as before. Returns the number of rows added.
std::size_t import_draws(draw_table& table, const std::vector<draw_entry>& entries, import_mode mode,
                         const lwr_settings& settings);
std::size_t import_draw_file(draw_table& table, const std::filesystem::path& path, import_mode mode,
                             const lwr_settings& settings);

/// Every row, first to last: the draw number, one blank and the drawn number in three digits, each
/// line ended by CR LF.
std::string format_draw_text(const draw_table& table);
void export_draw_file(const draw_table& table, const std::filesystem::path& path);

/// The demo history both front ends create: its size and the seed of its generator.
inline constexpr int demo_draw_count = 7000;
inline constexpr std::uint32_t demo_seed = 20041018;

/// Fills an empty table with `count` synthetic draws (uniform numbers from a seeded generator,
/// draw numbers 2004001 on with 358 draws a year). Refuses a table that holds draws.
std::size_t fill_demo_draws(draw_table& table, int count, std::uint32_t seed, const lwr_settings& settings);

} // namespace ternivo
