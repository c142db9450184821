// The asserted preconditions of the core stop a program that breaks them, instead of reading past
// the end of a vector.
#include "core/draw_table.h"
#include "core/indicators.h"
#include "core/series_cache.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

using namespace ternivo;
using ternivo::testing::table_fixture;

#ifdef NDEBUG
#define SKIP_WITHOUT_ASSERTS() GTEST_SKIP() << "assert is off in this build"
#else
#define SKIP_WITHOUT_ASSERTS()
#endif

TEST(Preconditions, EveryIndicatorSeriesHasASlotInTheCache) {
    // A base indicator has four series: value, omission, amplitude, omission amplitude.
    EXPECT_LE(base_indicator_count() * 4, series_cache::capacity);
}

TEST(PreconditionsDeathTest, SeriesBeyondTheCacheCapacityStops) {
    SKIP_WITHOUT_ASSERTS();
    series_cache cache;
    cache.set(series_cache::capacity - 1, 2, 7);
    EXPECT_EQ(cache.get(series_cache::capacity - 1, 2), 7);
    EXPECT_DEATH(cache.get(series_cache::capacity, 1), "cache");
}

TEST(PreconditionsDeathTest, RowIndexBeyondTheTableStops) {
    SKIP_WITHOUT_ASSERTS();
    table_fixture f({123, 456, 789});
    EXPECT_EQ(f.table.row(2).hm(), 789);
    EXPECT_DEATH(f.table.row(3), "index < rows_now\\(\\).size");
}
