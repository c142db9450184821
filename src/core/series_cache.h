#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace ternivo {

/// Rows of one series before a given end row, with the latest row of each value among them: the
/// omission of a value at the end row is then one look-up. It holds rows `from`..`end`-1, grown
/// towards older rows only as far as a look-up needs and towards newer rows one row at a time.
class last_seen_index {
  public:
    static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

    bool empty() const { return m_from == m_end; }
    std::size_t from() const { return m_from; }
    std::size_t end() const { return m_end; }

    /// Starts over, holding no row, at end row `end`.
    void reset(std::size_t end) {
        if (m_from != m_end || !m_other.empty()) {
            std::fill(m_dense.begin(), m_dense.end(), 0u);
            m_other.clear();
        }
        m_from = m_end = end;
    }
    /// The latest held row with `value`, or `none`.
    std::size_t latest(std::int32_t value) const {
        if (value >= 0 && value < dense_values) {
            const std::uint32_t r = m_dense.empty() ? 0u : m_dense[static_cast<std::size_t>(value)];
            return r == 0 ? none : r - 1;
        }
        const auto it = m_other.find(value);
        return it == m_other.end() ? none : it->second;
    }
    /// Takes in row `end` (the next newer row) with `value`.
    void push_back(std::int32_t value) {
        set(value, m_end, true);
        ++m_end;
    }
    /// Takes in row `from` - 1 (the next older row) with `value`.
    void push_front(std::int32_t value) {
        assert(m_from > 0);
        --m_from;
        set(value, m_from, false);
    }

  private:
    static constexpr std::int32_t dense_values = 1024;

    void set(std::int32_t value, std::size_t row, bool newer) {
        if (value >= 0 && value < dense_values) {
            if (m_dense.empty()) m_dense.assign(dense_values, 0u);
            std::uint32_t& r = m_dense[static_cast<std::size_t>(value)];
            if (newer || r == 0) r = static_cast<std::uint32_t>(row + 1);
            return;
        }
        const auto [it, inserted] = m_other.emplace(value, row);
        if (newer && !inserted) it->second = row;
    }

    std::size_t m_from = 0;
    std::size_t m_end = 0;
    std::vector<std::uint32_t> m_dense; ///< row + 1 per value 0..dense_values-1, 0 when not held
    std::unordered_map<std::int32_t, std::size_t> m_other;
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
        return s.blocks[b][row & block_mask];
    }

    void set(std::size_t series, std::size_t row, std::int32_t value) {
        assert(series < capacity && "more indicator series than the cache holds: raise capacity");
        settle();
        auto& s = m_series[series];
        activate(series);
        const std::size_t b = row >> block_bits;
        if (b >= s.blocks.size()) s.blocks.resize(b + 1);
        if (!s.blocks[b]) {
            s.blocks[b] = std::make_unique<std::int32_t[]>(block_rows);
            std::fill_n(s.blocks[b].get(), block_rows, unknown);
        }
        s.blocks[b][row & block_mask] = value;
        if (row >= s.high) s.high = row + 1;
    }

    /// The last-seen index of a series; it holds only rows whose values are still valid.
    last_seen_index& last_seen(std::size_t series) {
        assert(series < capacity && "more indicator series than the cache holds: raise capacity");
        settle();
        activate(series);
        return m_series[series].index;
    }

    /// Bytes held by cached values (for measurements).
    std::size_t memory_bytes() const {
        std::size_t total = 0;
        for (const auto& s : m_series) {
            total += s.blocks.capacity() * sizeof(s.blocks[0]);
            for (const auto& b : s.blocks)
                if (b) total += block_rows * sizeof(std::int32_t);
        }
        return total;
    }

  private:
    static constexpr std::size_t npos = std::numeric_limits<std::size_t>::max();
    static constexpr unsigned block_bits = 10;
    static constexpr std::size_t block_rows = std::size_t{1} << block_bits;
    static constexpr std::size_t block_mask = block_rows - 1;

    struct series_values {
        std::vector<std::unique_ptr<std::int32_t[]>> blocks;
        std::size_t high = 0; ///< one past the newest row ever stored since the last invalidation
        last_seen_index index;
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
            if (s.high <= from) continue;
            // Whole blocks past the change are dropped; the block holding it keeps its older rows.
            const std::size_t first_kept = (from + block_mask) >> block_bits;
            if (s.blocks.size() > first_kept) s.blocks.resize(first_kept);
            const std::size_t b = from >> block_bits;
            if (b < s.blocks.size() && s.blocks[b]) {
                const std::size_t stop = std::min(s.high, (b + 1) << block_bits);
                std::fill(s.blocks[b].get() + (from & block_mask),
                          s.blocks[b].get() + (stop - (b << block_bits)), unknown);
            }
            s.high = from;
        }
        if (from == 0) {
            for (const std::size_t id : m_active) {
                series_values& s = m_series[id];
                s.blocks.clear();
                s.blocks.shrink_to_fit();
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
