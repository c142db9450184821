// The per-row value cache of the draw table: blocks of rows, invalidation from a changed row, and
// the last-seen index of a series.
#include "core/series_cache.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

using namespace ternivo;

TEST(SeriesCache, ChangedRowsForgetTheirValuesAndKeepOlderOnes) {
    series_cache cache;
    // Rows across several blocks, sparse and dense.
    for (const std::size_t row : {std::size_t{0}, std::size_t{1023}, std::size_t{1024}, std::size_t{1500},
                                  std::size_t{4095}, std::size_t{70000}})
        cache.set(5, row, static_cast<std::int32_t>(row) - 3);
    EXPECT_EQ(cache.get(5, 1500), 1497);
    EXPECT_EQ(cache.get(5, 1501), series_cache::unknown);
    EXPECT_EQ(cache.get(6, 1500), series_cache::unknown);
    EXPECT_EQ(cache.get(5, 900000), series_cache::unknown);
    cache.invalidate_from(1024);
    EXPECT_EQ(cache.get(5, 0), -3);
    EXPECT_EQ(cache.get(5, 1023), 1020);
    for (const std::size_t row :
         {std::size_t{1024}, std::size_t{1500}, std::size_t{4095}, std::size_t{70000}})
        EXPECT_EQ(cache.get(5, row), series_cache::unknown) << row;
    cache.set(5, 1600, 9);
    cache.invalidate_from(1601);
    EXPECT_EQ(cache.get(5, 1600), 9);
    cache.invalidate_from(1599);
    EXPECT_EQ(cache.get(5, 1600), series_cache::unknown);
    cache.clear();
    EXPECT_EQ(cache.get(5, 0), series_cache::unknown);
    EXPECT_EQ(cache.memory_bytes(), 0u);
}

TEST(SeriesCache, LastSeenIndexKeepsOnlyUnchangedRows) {
    series_cache cache;
    last_seen_index& index = cache.last_seen(2);
    index.reset(10);
    for (const std::int32_t v : {4, 7, 4, -5, 5000})
        index.push_back(v); // rows 10..14
    index.push_front(7);    // row 9
    index.push_front(8);    // row 8
    EXPECT_EQ(index.latest(4), 12u);
    EXPECT_EQ(index.latest(7), 11u);
    EXPECT_EQ(index.latest(8), 8u);
    EXPECT_EQ(index.latest(-5), 13u);
    EXPECT_EQ(index.latest(5000), 14u);
    EXPECT_EQ(index.latest(3), last_seen_index::none);
    // The row before the latest with each value: what the omission at the row before the end reads.
    EXPECT_EQ(index.earlier(4), 10u);
    EXPECT_EQ(index.earlier(7), 9u);
    EXPECT_EQ(index.earlier(8), last_seen_index::none);
    EXPECT_EQ(index.earlier(-5), last_seen_index::none);
    index.push_back(5000); // row 15
    EXPECT_EQ(index.latest(5000), 15u);
    EXPECT_EQ(index.earlier(5000), 14u);
    index.push_front(4); // row 7: older than both rows already held with 4
    EXPECT_EQ(index.latest(4), 12u);
    EXPECT_EQ(index.earlier(4), 10u);
    cache.invalidate_from(16); // rows after the index
    EXPECT_EQ(cache.last_seen(2).end(), 16u);
    cache.invalidate_from(12); // a row the index holds
    EXPECT_TRUE(cache.last_seen(2).empty());
    EXPECT_EQ(cache.last_seen(2).latest(4), last_seen_index::none);
    EXPECT_EQ(cache.last_seen(2).latest(5000), last_seen_index::none);
}
