#pragma once

#include "core/draw_table.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ternivo {

/// The values of a few indicator keys at every row of the draw table, one array per key, read once
/// for work that visits the same keys at many rows (the formula search reads them millions of
/// times). Each array starts with `reach` copies of the first row's value, so that the value some
/// rows back (0..reach) at any row is one indexed read that stops at the first row, exactly as a
/// formula's history reference stops there. Plain data: safe to read from many threads at once.
class indicator_columns {
  public:
    indicator_columns() = default;
    /// Reads every key at every row of `table` (keys are read as formulas read them: a name that is
    /// no key gives the sum `hz`). `reach` is the furthest look back the reader needs.
    indicator_columns(const history& table, std::span<const std::string> keys, int reach);

    std::size_t rows() const { return m_rows; }
    std::size_t count() const { return m_keys.size(); }
    const std::string& key(std::size_t column) const { return m_keys[column]; }
    int reach() const { return m_reach; }

    /// The column seen `back` rows back (0..reach): element r is the value at row max(r − back, 0).
    const std::int32_t* back(std::size_t column, int back) const {
        assert(column < count() && back >= 0 && back <= m_reach);
        return m_values.data() + column * (m_rows + static_cast<std::size_t>(m_reach)) +
               static_cast<std::size_t>(m_reach - back);
    }
    std::int32_t value(std::size_t column, std::size_t row, int back) const {
        assert(row < m_rows);
        return this->back(column, back)[row];
    }

  private:
    std::vector<std::string> m_keys;
    std::size_t m_rows = 0;
    int m_reach = 0;
    std::vector<std::int32_t> m_values;
};

} // namespace ternivo
