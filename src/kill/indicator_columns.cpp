/*
 * Reads each key's series from the history table into one block of rows + reach values per key,
 * with the series placed after reach padding slots, so back() needs only pointer arithmetic; a
 * negative reach counts as 0.
 */
#include "indicator_columns.h"

#include "core/indicators.h"

#include <algorithm>

namespace ternivo {

indicator_columns::indicator_columns(const history& table, std::span<const std::string> keys, int reach)
    : m_keys(keys.begin(), keys.end()), m_rows(table.row_count()), m_reach(reach < 0 ? 0 : reach) {
    const std::size_t stride = m_rows + static_cast<std::size_t>(m_reach);
    m_values.resize(stride * m_keys.size());
    for (std::size_t c = 0; c < m_keys.size(); ++c) {
        const std::span<const std::int32_t> column = series_column(table, resolve_key_or_sum(m_keys[c]));
        std::int32_t* out = m_values.data() + c * stride;
        std::copy(column.begin(), column.end(), out + m_reach);
        // An empty table has no first value, so the padding then holds 0.
        const std::int32_t first = m_rows ? out[m_reach] : 0;
        for (int i = 0; i < m_reach; ++i)
            out[i] = first;
    }
}

} // namespace ternivo
