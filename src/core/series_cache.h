#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace ternivo {

/// Per-row values of derived series (an indicator, its omission, ...), kept while the rows they were
/// computed from are unchanged. A value at row i depends only on rows 0..i, so a write at row i
/// invalidates the cached values of rows i and later and keeps everything before.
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

    /// The cached values of one series, at least `rows` long; unknown entries hold `unknown`.
    /// The reference stays valid until a longer request for the same series or an invalidation.
    std::vector<std::int32_t>& values(std::size_t series, std::size_t rows) {
        assert(series < capacity && "more indicator series than the cache holds: raise capacity");
        settle();
        auto& v = m_series[series];
        if (v.size() < rows) v.resize(rows, unknown);
        return v;
    }

  private:
    static constexpr std::size_t npos = std::numeric_limits<std::size_t>::max();

    void settle() {
        if (m_dirty_from == npos) return;
        for (auto& v : m_series)
            if (v.size() > m_dirty_from) v.resize(m_dirty_from);
        m_dirty_from = npos;
    }

    std::vector<std::vector<std::int32_t>> m_series;
    std::size_t m_dirty_from = npos;
};

} // namespace ternivo
