#pragma once

#include "filter/condition_file.h"
#include "filter/condition_table.h"
#include "filter/filter_conditions.h"

#include <cstdint>
#include <filesystem>
#include <numeric>
#include <vector>

namespace ternivo::bench {

/// Every standard condition with its whole value range and 容错, and a tolerance limit (without one
/// the conditions with 容错 could put no number out and need not be computed), so that no
/// candidate is rejected early and every condition is computed.
inline void enable_standard(filter_conditions& c) {
    const auto table = standard_conditions();
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::vector<std::int32_t> values(static_cast<std::size_t>(table[i].high - table[i].low + 1));
        std::iota(values.begin(), values.end(), table[i].low);
        c.set_condition_enabled(i, true);
        c.set_condition_values(i, values);
        c.set_condition_tolerated(i, true);
    }
    c.set_tolerance_limit_enabled(true);
    c.set_tolerance_text("196");
}

/// The standard conditions as above, and ten custom formulas over 0..1000.
inline void enable_everything(filter_conditions& c) {
    enable_standard(c);
    std::vector<std::int32_t> any(1001);
    std::iota(any.begin(), any.end(), 0);
    c.set_custom_enabled(true);
    for (const char* formula :
         {"hz%3", "(bai+ge)%10", "[-1]hz+[-2]hz", "max(bai,shi,ge)-min(bai,shi,ge)", "getylz(kd)",
          "abs(hz-[-1]hz)", "mid(bai,shi,ge)*2", "kd+ac+lhgs", "getzf(hw)+1", "(hz+kd)%7"})
        c.append_custom_condition(formula, any, true);
}

/// A condition file with everything on, as `enable_everything` sets it.
inline void save_everything(const std::filesystem::path& file) {
    filter_conditions all;
    enable_everything(all);
    save_condition_file(file, all);
}

} // namespace ternivo::bench
