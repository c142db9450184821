#pragma once

#include "filter/condition_table.h"
#include "filter/filter_conditions.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ternivo::testing {

/// Index of the standard condition with this name; the name must exist.
inline std::size_t index_of(std::string_view name) {
    return *condition_index_by_name(name);
}

/// The values of a value list, to compare.
inline std::vector<std::int32_t> values_of(const value_list& list) {
    return {list.values().begin(), list.values().end()};
}

/// Enables a standard condition with these values (and 容错 when `tolerated`).
inline void require(filter_conditions& c, std::string_view name, std::vector<std::int32_t> values,
                    bool tolerated = false) {
    c.set_condition_enabled(index_of(name), true);
    c.set_condition_values(index_of(name), values);
    c.set_condition_tolerated(index_of(name), tolerated);
}

} // namespace ternivo::testing
