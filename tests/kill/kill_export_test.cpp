#include "kill/kill_export.h"

#include "core/error.h"

#include <gtest/gtest.h>

using namespace ternivo;

namespace {

/// A grid whose forecast row (N = 1) holds the given kills, a right one followed by its mark.
kill_grid forecast_of(kill_kind kind, const std::vector<std::string>& cells) {
    const int n = static_cast<int>(cells.size());
    const int first = has_extra_column(info(kind)) ? 4 : 3;
    kill_grid grid(5, n + first + 2, kill_grid::style::kill, first, n);
    const std::string mark = "    正确";
    for (int j = 0; j < n; ++j) {
        std::string kill = cells[static_cast<std::size_t>(j)];
        const bool right = kill.ends_with(mark);
        if (right) kill.resize(kill.size() - mark.size());
        grid.set_kill(2, j, kill, right);
        EXPECT_EQ(grid.cell(2, first + j), cells[static_cast<std::size_t>(j)]);
    }
    return grid;
}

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
        std::vector<std::string> cells;
        const char* formula;
        std::vector<std::int32_t> values;
    } cases[] = {
        {kill_kind::l012, {"000", "012", "012", "222", "101"}, "012ltz", range(1, 27, {1, 6, 27, 11})},
        {kill_kind::l012, {"-1", "1000"}, "012ltz", range(1, 27)},
        {kill_kind::dzx, {"大中小"}, "dzxtz", range(1, 27, {6})},
        {kill_kind::dzx, {"大中"}, "dzxtz", range(1, 27)},
        {kill_kind::dzx, {""}, "dzxtz", range(1, 27)},
        {kill_kind::fgz, {"复复复", "中中中    正确"}, "fgztz", range(2, 26)},
        {kill_kind::lgc, {"邻孤孤", "传传传"}, "lgctz", range(1, 26, {5})},
    };
    for (const auto& c : cases) {
        const kill_condition condition = export_kills(forecast_of(c.kind, c.cells), c.kind, nullptr);
        EXPECT_EQ(condition.formula, c.formula);
        EXPECT_EQ(condition.values, c.values) << c.formula << " " << c.cells.front();
    }
}

TEST(KillExport, CustomKillExportsItsRange) {
    const custom_indicator hz{"hz", 0, 27};
    const kill_condition c =
        export_kills(forecast_of(kill_kind::selfsh, {"3", "", "3", "40"}), kill_kind::selfsh, &hz);
    EXPECT_EQ(c.formula, "hz");
    EXPECT_EQ(c.values, range(0, 27, {3}));
    // A range beyond 0..999 keeps the values outside: only 0..999 can be killed.
    const custom_indicator wide{"hz*50", 990, 1005};
    EXPECT_EQ(export_kills(forecast_of(kill_kind::selfsh, {"1000", "995"}), kill_kind::selfsh, &wide).values,
              range(990, 1005, {995}));
}

TEST(KillExport, BeforeAnyBackTest) {
    const kill_grid empty;
    EXPECT_EQ(export_kills(empty, kill_kind::dzx, nullptr).values, range(1, 27));
    EXPECT_THROW(export_kills(empty, kill_kind::l012, nullptr), error);
    EXPECT_THROW(export_kills(empty, kill_kind::bwsh, nullptr), error);
    EXPECT_TRUE(exports_kills(kill_kind::selfsh));
    EXPECT_FALSE(exports_kills(kill_kind::lwr));
    EXPECT_FALSE(exports_kills(kill_kind::zxem));
}
