#pragma once

#include "formula_space.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ternivo {

/// The values a kill of which is wrong at each draw of a window, read from a table of bits (per draw
/// `words` 64-bit words, bit i set when killing value i is wrong), listed for counting the wrong
/// kills of many formulas in one pass. When most values are wrong (a base set's numbers mostly
/// lose) the right ones are listed instead.
class wrong_values {
  public:
    wrong_values(const std::uint64_t* bits, std::size_t words, std::size_t draws, std::int32_t m);

    std::size_t draws() const { return m_draws; }
    std::int32_t modulus() const { return m_m; }
    /// Whether killing value `v` (0..m−1) at draw `j` is wrong.
    bool wrong(std::size_t j, std::int32_t v) const {
        const auto i = static_cast<std::size_t>(v);
        return (m_bits[j * m_words + i / 64] >> (i % 64)) & 1u;
    }
    /// Whether the lists hold the right values rather than the wrong ones.
    bool lists_right() const { return m_lists_right; }
    /// The listed values of every draw when each draw has exactly one, else empty.
    const std::vector<std::int32_t>& single() const { return m_single; }
    /// The listed values of draw j: values()[offsets()[j] .. offsets()[j + 1]).
    const std::vector<std::uint32_t>& offsets() const { return m_offsets; }
    const std::vector<std::int32_t>& values() const { return m_values; }

  private:
    const std::uint64_t* m_bits;
    std::size_t m_words;
    std::size_t m_draws;
    std::int32_t m_m;
    bool m_lists_right = false;
    std::vector<std::int32_t> m_single;
    std::vector<std::uint32_t> m_offsets;
    std::vector<std::int32_t> m_values;
};

/// Counts the wrong kills of formulas that differ only in their constant, in one pass over the
/// draws: a formula's kill is (e + c) mod m for the formula's expression e without c, so a histogram
/// of (wrong value − e) mod m gives the wrong kills of every c at once. Holds its work space, so
/// that a worker counting millions of formulas allocates once.
class constant_counter {
  public:
    /// Wrong kills over the draws of `wrong` of the formulas of template `form` over the columns
    /// `xs`, `ys` (read from element 0; `ys` unused for scaled), factor `k` and the constants
    /// c_first, c_first + 1, … (one per element of the answer; c_first ≥ 0). An element is empty
    /// when that formula kills outside 0..m−1 at some draw, as `search_remainder` computes it.
    std::span<const std::optional<int>> count(search_template form, const std::int32_t* xs,
                                              const std::int32_t* ys, std::int32_t k,
                                              const wrong_values& wrong, std::int32_t c_first,
                                              std::size_t constants);

  private:
    std::vector<std::int32_t> m_hist;
    std::vector<std::int32_t> m_keys;
    std::vector<std::optional<int>> m_out;
};

/// The values a formula of template `form` over the columns `xs`, `ys`, factor `k` and constant `c`
/// kills at draws 0..draws−1, when it kills inside 0..m−1 at every one of them (its remainder is
/// then the value mod m).
void kills_in_domain(search_template form, const std::int32_t* xs, const std::int32_t* ys, std::int32_t k,
                     std::int32_t c, std::int32_t m, std::size_t draws, std::vector<std::int32_t>& kills);

} // namespace ternivo
