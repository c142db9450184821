#pragma once

#include "kill_grid.h"

#include "core/draw_table.h"
#include "core/progress.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo {

/// What a base-set formula recommends: a single number or a group combination.
enum class base_style { single, group6, group3, group };

struct base_style_info {
    base_style style;
    std::string_view text;  ///< "单选", "组六", "组三", "组选"
    std::string_view field; ///< the formula list of the scheme record: dx_gs, z6_gs, z3_gs, zx_gs
    int size;               ///< formulas in that list, and choices in the formula-count box
};

/// The four styles in the order of the style box (and of the lists in the base-set file).
std::span<const base_style_info> base_styles();
const base_style_info& info(base_style style);
std::optional<base_style> base_style_by_text(std::string_view text);

/// The numbers a group style recommends, ascending: group six (a < b < c, 120), group three
/// (a = b < c or a < b = c, 90) and every group (a ≤ b ≤ c, 220). Empty for the single style.
const std::vector<int>& group_list(base_style style);
/// True when y has the three digits of x in some order, repeats counted (334 and 343).
bool same_digits(int x, int y);

/// The 20 base-set schemes, each with its four formula lists (the `tfa` record).
class base_set_table {
  public:
    /// 20 schemes of empty formulas.
    base_set_table();

    /// Formula n (from 1) of a style's list of scheme s (from 1); throws `error` outside the lists.
    const std::string& formula(int scheme, base_style style, int n) const;
    void set_formula(int scheme, base_style style, int n, std::string text);
    /// Formulas 1..count of a style's list of a scheme.
    std::vector<std::string> formulas(int scheme, base_style style, int count) const;

    /// The file lines: 20 blocks of 1430 lines, each the lists dx_gs, z6_gs, z3_gs, zx_gs.
    std::vector<std::string> lines() const;
    /// Reads blocks from file lines, one scheme each, until the lines run out before a block: the
    /// schemes of blocks not read keep their formulas; a block cut short gets empty formulas.
    void read_lines(std::span<const std::string> lines);

    bool operator==(const base_set_table&) const = default;

  private:
    std::vector<std::string>& list(int scheme, base_style style);
    const std::vector<std::string>& list(int scheme, base_style style) const;

    std::vector<std::array<std::vector<std::string>, 4>> m_schemes;
};

/// Lines per scheme in the base-set file.
inline constexpr int base_set_block_lines = 1430;

/// The table a missing base-set file gets: the same default lists in every scheme.
base_set_table default_base_set_table();

/// The base-set back-test: each formula recommends a number at every draw of the range and at the
/// next draw (an empty row, never added to the table); a hit is marked "正确", a draw row says
/// whether its base set hit. The progress moves one step per row and may cancel the run
/// (`operation_cancelled`); the table is only read. Throws `error` when the start draw is not in the table.
kill_grid run_base_set_backtest(const history& table, base_style style, std::span<const std::string> formulas,
                                std::string_view start, progress* bar);

/// The line a click on a base-set grid row lists: the row's recommended numbers, ascending, each
/// written with three digits and two blanks; nothing when column 4 of the row is empty.
std::optional<std::string> list_base_set(const kill_grid& grid, int row);

} // namespace ternivo
