#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace ternivo {

/// Rows of one series before a given end row, with the latest two rows of each value among them:
/// the omission of a value at the end row, and at the row before it, is then one look-up. It holds
/// rows `from`..`end`-1, grown towards older rows only as far as a look-up needs and towards newer
/// rows one row at a time.
class last_seen_index {
  public:
    static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

    bool empty() const { return m_from == m_end; }
    std::size_t from() const { return m_from; }
    std::size_t end() const { return m_end; }

    /// Starts over, holding no row, at end row `end`.
    void reset(std::size_t end) {
        if (m_from != m_end || !m_other.empty()) {
            std::fill(m_dense.begin(), m_dense.end(), rows{});
            m_other.clear();
        }
        m_from = m_end = end;
    }
    /// The latest held row with `value`, or `none`.
    std::size_t latest(std::int32_t value) const { return row_of(find(value).latest); }
    /// The held row with `value` before the latest one, or `none`.
    std::size_t earlier(std::int32_t value) const { return row_of(find(value).earlier); }
    /// Takes in row `end` (the next newer row) with `value`.
    void push_back(std::int32_t value) {
        rows& r = slot(value);
        r.earlier = r.latest;
        r.latest = static_cast<std::uint32_t>(m_end + 1);
        ++m_end;
    }
    /// Takes in row `from` - 1 (the next older row) with `value`.
    void push_front(std::int32_t value) {
        assert(m_from > 0);
        --m_from;
        rows& r = slot(value);
        if (r.latest == 0)
            r.latest = static_cast<std::uint32_t>(m_from + 1);
        else if (r.earlier == 0)
            r.earlier = static_cast<std::uint32_t>(m_from + 1);
    }

  private:
    static constexpr std::int32_t dense_values = 1024;

    /// Row + 1 of the latest and the earlier held row with a value, 0 for none.
    struct rows {
        std::uint32_t latest = 0;
        std::uint32_t earlier = 0;
    };

    static std::size_t row_of(std::uint32_t stored) { return stored == 0 ? none : stored - 1; }

    rows find(std::int32_t value) const {
        if (value >= 0 && value < dense_values)
            return static_cast<std::size_t>(value) < m_dense.size() ? m_dense[static_cast<std::size_t>(value)]
                                                                    : rows{};
        const auto it = m_other.find(value);
        return it == m_other.end() ? rows{} : it->second;
    }

    rows& slot(std::int32_t value) {
        assert(m_end < std::numeric_limits<std::uint32_t>::max());
        if (value >= 0 && value < dense_values) {
            // Sized to the largest value held so far: most series take a few dozen values.
            if (static_cast<std::size_t>(value) >= m_dense.size())
                m_dense.resize(
                    std::max({static_cast<std::size_t>(value) + 1, 2 * m_dense.size(), std::size_t{32}}));
            return m_dense[static_cast<std::size_t>(value)];
        }
        return m_other[value];
    }

    std::size_t m_from = 0;
    std::size_t m_end = 0;
    std::vector<rows> m_dense; ///< per value 0..dense_values-1
    std::unordered_map<std::int32_t, rows> m_other;
};

/// Per-row values of derived series (an indicator, its omission, ...), kept while the rows they were
/// computed from are unchanged. A value at row i depends only on rows 0..i, so a write at row i
/// invalidates the cached values of rows i and later and keeps everything before.
///
/// Values are held in blocks of rows allocated when a row of the block is first stored, so memory
/// and time follow the rows a command asks for, not the length of the history.
class series_cache {
  public:
    static constexpr std::int32_t unknown = std::numeric_limits<std::int32_t>::min();

    /// Number of distinct series the cache can hold; series ids are 0..capacity-1.
    static constexpr std::size_t capacity = 512;

    series_cache() : m_series(capacity) {}

    /// Marks rows from `index` on as changed; applied lazily at the next access.
    void invalidate_from(std::size_t index) {
        if (index < m_dirty_from) m_dirty_from = index;
    }
    void clear() { invalidate_from(0); }

    /// The cached value of a series at a row, or `unknown`.
    std::int32_t get(std::size_t series, std::size_t row) {
        assert(series < capacity && "more indicator series than the cache holds: raise capacity");
        settle();
        const auto& s = m_series[series];
        const std::size_t b = row >> block_bits;
        if (b >= s.blocks.size() || !s.blocks[b]) return unknown;
        return (*s.blocks[b])[row & block_mask];
    }

    void set(std::size_t series, std::size_t row, std::int32_t value) {
        assert(series < capacity && "more indicator series than the cache holds: raise capacity");
        settle();
        auto& s = m_series[series];
        activate(series);
        const std::size_t b = row >> block_bits;
        if (b >= s.blocks.size()) s.blocks.resize(b + 1);
        if (!s.blocks[b]) {
            s.blocks[b] = std::make_unique_for_overwrite<block>();
            s.blocks[b]->fill(unknown);
        }
        (*s.blocks[b])[row & block_mask] = value;
        if (row >= s.high) s.high = row + 1;
    }

    /// The last-seen index of a series; it holds only rows whose values are still valid.
    last_seen_index& last_seen(std::size_t series) {
        assert(series < capacity && "more indicator series than the cache holds: raise capacity");
        settle();
        activate(series);
        return m_series[series].index;
    }

    /// The whole-history array of a series: rows 0..column_rows-1 of it hold valid values.
    std::vector<std::int32_t>& column(std::size_t series) {
        assert(series < capacity && "more indicator series than the cache holds: raise capacity");
        settle();
        activate(series);
        return m_series[series].column;
    }
    std::size_t column_rows(std::size_t series) {
        settle();
        return m_series[series].column_rows;
    }
    void set_column_rows(std::size_t series, std::size_t rows) {
        assert(rows <= m_series[series].column.size());
        m_series[series].column_rows = rows;
    }

    /// Bytes held by cached values (for measurements).
    std::size_t memory_bytes() const {
        std::size_t total = 0;
        for (const auto& s : m_series) {
            total += s.blocks.capacity() * sizeof(s.blocks[0]);
            for (const auto& b : s.blocks)
                if (b) total += sizeof(block);
            total += s.column.capacity() * sizeof(std::int32_t);
        }
        return total;
    }

  private:
    static constexpr std::size_t npos = std::numeric_limits<std::size_t>::max();
    static constexpr unsigned block_bits = 8;
    static constexpr std::size_t block_rows = std::size_t{1} << block_bits;
    static constexpr std::size_t block_mask = block_rows - 1;

    /// Small enough for the allocator's fast per-thread cache: a point query costs little.
    using block = std::array<std::int32_t, block_rows>;

    struct series_values {
        std::vector<std::unique_ptr<block>> blocks;
        std::size_t high = 0; ///< one past the newest row ever stored since the last invalidation
        last_seen_index index;
        std::vector<std::int32_t> column; ///< values of rows 0..column_rows-1, when asked for whole
        std::size_t column_rows = 0;
        bool active = false; ///< listed in m_active
    };

    void activate(std::size_t series) {
        if (m_series[series].active) return;
        m_series[series].active = true;
        m_active.push_back(series);
    }

    void settle() {
        if (m_dirty_from != npos) [[unlikely]]
            apply_invalidation();
    }

    void apply_invalidation() {
        const std::size_t from = m_dirty_from;
        m_dirty_from = npos;
        for (const std::size_t id : m_active) {
            series_values& s = m_series[id];
            if (s.index.end() > from) s.index.reset(from);
            s.column_rows = std::min(s.column_rows, from);
            if (s.high <= from) continue;
            // Whole blocks past the change are dropped; the block holding it keeps its older rows.
            const std::size_t first_kept = (from + block_mask) >> block_bits;
            if (s.blocks.size() > first_kept) s.blocks.resize(first_kept);
            const std::size_t b = from >> block_bits;
            if (b < s.blocks.size() && s.blocks[b]) {
                const std::size_t stop = std::min(s.high, (b + 1) << block_bits);
                std::fill(s.blocks[b]->begin() + (from & block_mask),
                          s.blocks[b]->begin() + (stop - (b << block_bits)), unknown);
            }
            s.high = from;
        }
        if (from == 0) {
            for (const std::size_t id : m_active) {
                series_values& s = m_series[id];
                s.blocks.clear();
                s.blocks.shrink_to_fit();
                s.column = {};
                s.active = false;
            }
            m_active.clear();
        }
    }

    std::vector<series_values> m_series;
    std::vector<std::size_t> m_active; ///< series holding values or an index
    std::size_t m_dirty_from = npos;
};

} // namespace ternivo
