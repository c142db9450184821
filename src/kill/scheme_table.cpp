/*
 * Stores every scheme's formulas in one flat vector, scheme after scheme, each block holding
 * `m_per_scheme` entries. `slot` turns a 1-based scheme and formula number into an index and
 * throws `error` for either out of range, so every accessor is bounds-checked through it.
 */
#include "scheme_table.h"

#include "core/error.h"

namespace ternivo {

scheme_table::scheme_table(int formulas_per_scheme)
    : m_per_scheme(formulas_per_scheme),
      m_formulas(static_cast<std::size_t>(scheme_count * formulas_per_scheme)) {}

scheme_table scheme_table::from_lines(int formulas_per_scheme, std::span<const std::string> lines) {
    scheme_table table(formulas_per_scheme);
    // Extra lines are ignored, and slots with no line stay empty strings.
    const std::size_t n = std::min(lines.size(), table.m_formulas.size());
    for (std::size_t i = 0; i < n; ++i)
        table.m_formulas[i] = lines[i];
    return table;
}

std::size_t scheme_table::slot(int scheme, int n) const {
    if (scheme < 1 || scheme > scheme_count) throw error("方案序号应为1～20之间的整数");
    if (n < 1 || n > m_per_scheme)
        throw error("公式序号应为1～" + std::to_string(m_per_scheme) + "之间的整数");
    // For example, with 5 formulas per scheme, scheme 3 formula 2 is slot 2·5+1 = 11.
    return static_cast<std::size_t>((scheme - 1) * m_per_scheme + (n - 1));
}

const std::string& scheme_table::formula(int scheme, int n) const {
    return m_formulas[slot(scheme, n)];
}

void scheme_table::set_formula(int scheme, int n, std::string text) {
    m_formulas[slot(scheme, n)] = std::move(text);
}

std::vector<std::string> scheme_table::formulas(int scheme, int count) const {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(count));
    // A count above the per-scheme size throws from `slot`, and a count of zero or less gives an
    // empty list.
    for (int n = 1; n <= count; ++n)
        out.push_back(formula(scheme, n));
    return out;
}

scheme_table default_scheme_table(kill_kind kind) {
    const kill_kind_info& k = info(kind);
    scheme_table table(k.formula_count);
    for (int s = 1; s <= scheme_count; ++s)
        for (int n = 1; n <= k.formula_count; ++n)
            table.set_formula(s, n, "[-" + std::to_string(n) + "]" + std::string(k.default_key));
    return table;
}

} // namespace ternivo
