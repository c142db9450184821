#pragma once

#include "backtest.h"
#include "base_sets.h"
#include "indicator_columns.h"
#include "kill_kinds.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ternivo {

/// The forms of the searched formulas. X and Y are indicator keys a and b draws back (1..10), c and
/// k small constants, m the kind's number of values and low its lowest value ("+low" is written
/// only when low is not 0, as "-n" when it is negative).
enum class search_template : std::uint8_t {
    scaled,            ///< ([-a]X*k+c)%m+low
    sum,               ///< ([-a]X+[-b]Y+c)%m+low
    difference,        ///< ([-a]X-[-b]Y+c)%m+low
    folded_difference, ///< (([-a]X-[-b]Y+c)%m+m)%m+low: the difference brought into 0..m−1
    product,           ///< ([-a]X*[-b]Y+c)%m+low
};
inline constexpr std::array<search_template, 5> search_templates = {
    search_template::scaled, search_template::sum, search_template::difference,
    search_template::folded_difference, search_template::product};

/// How many formulas a search tries: the small space (the window's) or the full one.
enum class search_space_size { small, full };

/// One formula of a space: its template and its parts (x, y are columns of the space's keys).
struct formula_spec {
    search_template form = search_template::scaled;
    std::uint16_t x = 0, y = 0;
    std::uint8_t a = 1, b = 1;
    std::int32_t c = 0;
    std::int32_t k = 1;
};

/// The furthest a searched formula looks back.
inline constexpr int search_reach = 10;

/// The kind's value without "+low": (X op Y + c) % m with the formula language's arithmetic: strictly
/// left to right, 32-bit wrapping, the remainder taking the dividend's sign. `x` and `y` are the
/// keys' values the formula reads.
inline std::int32_t search_remainder(search_template form, std::int32_t x, std::int32_t y, std::int32_t k,
                                     std::int32_t c, std::int32_t m) {
    const auto u = [](std::int32_t v) { return static_cast<std::uint32_t>(v); };
    const auto s = [](std::uint32_t v) { return static_cast<std::int32_t>(v); };
    switch (form) {
    case search_template::scaled:
        return s(u(x) * u(k) + u(c)) % m;
    case search_template::sum:
        return s(u(x) + u(y) + u(c)) % m;
    case search_template::difference:
        return s(u(x) - u(y) + u(c)) % m;
    case search_template::folded_difference:
        return s(u(s(u(x) - u(y) + u(c)) % m) + u(m)) % m;
    case search_template::product:
        return s(u(x) * u(y) + u(c)) % m;
    }
    return 0;
}

/// The formulas searched for one kill kind: every template over the kind's keys, offsets 1..10 and
/// small constants, numbered from 0 (the simplest forms first; the number breaks ties in a ranking).
class formula_space {
  public:
    formula_space() = default;
    /// A space over `keys` for values low..low+m−1; `constants` values of c (0..constants−1) and
    /// `factors` values of k (1..factors).
    formula_space(std::vector<std::string> keys, std::int32_t low, std::int32_t m, int constants,
                  int factors);

    /// The space of a kind (for selfsh, of the custom kill's indicator and range); throws `error`
    /// when the custom range cannot be searched.
    static formula_space of_kind(kill_kind kind, search_space_size size, const custom_indicator* custom);
    /// The space of a base-set style: formulas giving 0..999 for singles, 1..n (the place in the
    /// style's group list) for the group styles.
    static formula_space of_base(base_style style, search_space_size size);

    const std::vector<std::string>& keys() const { return m_keys; }
    std::int32_t low() const { return m_low; }
    std::int32_t modulus() const { return m_m; }
    std::int64_t size() const { return m_size; }
    /// The values of c (0..constants−1): formulas that differ only in c are numbered in a row.
    int constants() const { return m_constants; }

    formula_spec at(std::int64_t index) const;
    /// The formula in the formula language.
    std::string text(const formula_spec& f) const;
    /// The formula's value at row `row` of the table the columns were read from (the columns hold
    /// the space's keys in order, reaching back `search_reach` rows): what the formula engine gives.
    std::int32_t value(const formula_spec& f, const indicator_columns& columns, std::size_t row) const {
        const std::int32_t x = columns.value(f.x, row, f.a);
        const std::int32_t y = f.form == search_template::scaled ? 0 : columns.value(f.y, row, f.b);
        return static_cast<std::int32_t>(
            static_cast<std::uint32_t>(search_remainder(f.form, x, y, f.k, f.c, m_m)) +
            static_cast<std::uint32_t>(m_low));
    }

  private:
    std::int64_t section_size(search_template form) const;

    std::vector<std::string> m_keys;
    std::int32_t m_low = 0;
    std::int32_t m_m = 1;
    int m_constants = 1;
    int m_factors = 1;
    int m_units = 0;                                                       ///< (key, offset) pairs
    std::vector<std::pair<std::uint16_t, std::uint16_t>> m_ordered_pairs;  ///< units u ≤ v
    std::vector<std::pair<std::uint16_t, std::uint16_t>> m_distinct_pairs; ///< units u ≠ v
    std::int64_t m_size = 0;
};

} // namespace ternivo
