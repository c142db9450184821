/*
 * Checks that export_kills turns the kills in a back-test grid's forecast row into a kill
 * condition. The condition is a formula name plus the values that survive: the indicator's range
 * minus every value some formula killed. forecast_of builds each grid through kill_grid::set_kill
 * and kill_rules::formula_cell, so the cases pass through the same cell rules the back-test uses.
 * The cases cover each class kind, failed and out-of-table kills, custom ranges wider than 0..999,
 * and grids that were never run.
 */
#include "kill/kill_export.h"
#include "kill/kill_rules.h"

#include "core/error.h"

#include <gtest/gtest.h>

using namespace ternivo;

namespace {

/// A failed formula's kill.
constexpr kill_value failed{};

/// A grid whose forecast row (N = 1) holds the kills the formulas gave, as the back-test writes them.
kill_grid forecast_of(kill_kind kind, const std::vector<kill_value>& kills,
                      const custom_indicator* custom = nullptr) {
    const int n = static_cast<int>(kills.size());
    // Kinds with an extra column start their formulas at column 4 instead of 3.
    const int first = has_extra_column(info(kind)) ? 4 : 3;
    // Five rows, and columns for the leading ones, the n formulas and two more; first and n tell
    // the grid where the formulas start and how many there are.
    kill_grid grid(5, n + first + 2, kill_grid::style::kill, first, n);
    const kill_rules rules(info(kind), custom);
    for (int j = 0; j < n; ++j) {
        const kill_value kill = kills[static_cast<std::size_t>(j)];
        // Each kill goes into row 2 at formula j, with the cell text kill_rules gives for it; the
        // last argument alternates with the parity of j.
        grid.set_kill(2, j, kill, rules.formula_cell(kill), j % 2 == 1);
    }
    return grid;
}

// Unlike failed, whose flag is value-initialised to false, this marks a kill the formula actually
// produced.
kill_value gave(std::int32_t v) {
    return {v, true};
}

// Inclusive on both ends, skipping each value listed in without; e.g. range(1, 5, {2}) gives 1, 3,
// 4, 5.
std::vector<std::int32_t> range(int from, int to, std::vector<int> without = {}) {
    std::vector<std::int32_t> out;
    for (int v = from; v <= to; ++v)
        if (std::find(without.begin(), without.end(), v) == without.end()) out.push_back(v);
    return out;
}

} // namespace

TEST(KillExport, ValueSetsOfEachKind) {
    struct {
        kill_kind kind;
        std::vector<kill_value> kills;
        const char* formula;
        std::vector<std::int32_t> values;
    } cases[] = {
        // Kills shown "000", "012", "012", "222", "101": the codes 1, 6, 27 and 11.
        {kill_kind::l012,
         {gave(333), gave(12), gave(45), gave(222), gave(101)},
         "012ltz",
         range(1, 27, {1, 6, 27, 11})},
        {kill_kind::l012, {failed, gave(1000)}, "012ltz", range(1, 27)}, // shown "-1" and "1000": no kill
        {kill_kind::dzx, {gave(730)}, "dzxtz", range(1, 27, {6})},       // 大中小
        {kill_kind::dzx, {failed}, "dzxtz", range(1, 27)},
        {kill_kind::fgz, {gave(1), gave(27)}, "fgztz", range(2, 26)}, // 复复复, 中中中 (a right one)
        {kill_kind::fgz, {gave(0), gave(28)}, "fgztz", range(1, 27)}, // outside the table: no kill
        {kill_kind::lgc, {gave(5), gave(27)}, "lgctz", range(1, 26, {5})}, // 邻孤孤, 传传传
    };
    // No custom indicator is passed, so each kind's own value range applies; the failure message
    // names the formula and the first kill.
    for (const auto& c : cases) {
        const kill_condition condition = export_kills(forecast_of(c.kind, c.kills), c.kind, nullptr);
        EXPECT_EQ(condition.formula, c.formula);
        EXPECT_EQ(condition.values, c.values) << c.formula << " " << c.kills.front().value;
    }
}

// The failed formula kills nothing and the repeated kill of 3 removes it once, while 40 lies
// outside 0..27 and removes nothing.
TEST(KillExport, CustomKillExportsItsRange) {
    const custom_indicator hz{"hz", 0, 27};
    const kill_condition c = export_kills(
        forecast_of(kill_kind::selfsh, {gave(3), failed, gave(3), gave(40)}, &hz), kill_kind::selfsh, &hz);
    EXPECT_EQ(c.formula, "hz");
    EXPECT_EQ(c.values, range(0, 27, {3}));
    // A range beyond 0..999 keeps the values outside: only 0..999 can be killed.
    const custom_indicator wide{"hz*50", 990, 1005};
    // Here 1000 lies inside 990..1005 yet survives, while 995 is removed.
    EXPECT_EQ(
        export_kills(forecast_of(kill_kind::selfsh, {gave(1000), gave(995)}, &wide), kill_kind::selfsh, &wide)
            .values,
        range(990, 1005, {995}));
}

TEST(KillExport, BeforeAnyBackTest) {
    const kill_grid empty;
    // An empty grid still exports the full range for dzx, while l012 and bwsh throw.
    EXPECT_EQ(export_kills(empty, kill_kind::dzx, nullptr).values, range(1, 27));
    EXPECT_THROW(export_kills(empty, kill_kind::l012, nullptr), error);
    EXPECT_THROW(export_kills(empty, kill_kind::bwsh, nullptr), error);
    EXPECT_TRUE(exports_kills(kill_kind::selfsh));
    EXPECT_FALSE(exports_kills(kill_kind::lwr));
    EXPECT_FALSE(exports_kills(kill_kind::zxem));
}
