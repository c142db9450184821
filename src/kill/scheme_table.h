#pragma once

#include "kill_kinds.h"

#include <span>
#include <string>
#include <vector>

namespace ternivo {

/// Schemes per kill kind and per base-set style.
inline constexpr int scheme_count = 20;

/// The scheme table of a kill kind: 20 schemes of K formula texts, both counted from 1, kept in
/// file order (scheme 1 formula 1 first).
class scheme_table {
  public:
    scheme_table() = default;
    /// 20 schemes of `formulas_per_scheme` empty formulas.
    explicit scheme_table(int formulas_per_scheme);
    /// The table of a file's lines: missing lines are empty formulas, extra lines are ignored.
    static scheme_table from_lines(int formulas_per_scheme, std::span<const std::string> lines);

    int formulas_per_scheme() const { return m_per_scheme; }
    /// Formula n of scheme s; throws `error` outside 1..20 and 1..K.
    const std::string& formula(int scheme, int n) const;
    void set_formula(int scheme, int n, std::string text);
    /// Formulas 1..count of a scheme.
    std::vector<std::string> formulas(int scheme, int count) const;
    /// Every formula in file order, 20 × K lines.
    const std::vector<std::string>& lines() const { return m_formulas; }

    bool operator==(const scheme_table&) const = default;

  private:
    std::size_t slot(int scheme, int n) const;

    int m_per_scheme = 0;
    std::vector<std::string> m_formulas;
};

/// The table a missing scheme file gets: formula n of every scheme is "[-n]" and the kind's key.
scheme_table default_scheme_table(kill_kind kind);

} // namespace ternivo
