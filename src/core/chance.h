#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace ternivo {

/// The chance of at least `k` successes in `n` independent trials that each succeed with
/// probability `p` (the one-sided binomial p-value). 1 for k ≤ 0, 0 for k > n.
double binomial_upper_tail(std::int64_t n, std::int64_t k, double p);

/// The chance of at least `k` successes in independent trials that succeed with the probabilities
/// `p` (the one-sided Poisson-binomial p-value), by the distribution of the number of successes
/// built one trial at a time.
double poisson_binomial_upper_tail(std::span<const double> p, std::int64_t k);

/// `value` with exactly `places` decimals, halves to the even neighbour: 0.03125 at four places
/// gives "0.0312".
std::string fixed_decimals(double value, int places);

/// The verdict on a p-value among `tests` results shown at once: better than chance only below
/// 0.05 ÷ tests (Bonferroni), "优于随机（p = 0.0012）" or "与随机无显著差异（p = 0.3400）".
std::string chance_verdict(double p_value, int tests);

} // namespace ternivo
