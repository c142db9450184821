#include "chance.h"

#include "rounding.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <vector>

namespace ternivo {

double binomial_upper_tail(std::int64_t n, std::int64_t k, double p) {
    if (k <= 0) return 1.0;
    if (k > n) return 0.0;
    if (p <= 0.0) return 0.0;
    if (p >= 1.0) return 1.0;
    // The terms of the tail in logarithms (no overflow for long windows), summed from the largest
    // down so that small terms are not lost.
    const double lp = std::log(p);
    const double lq = std::log1p(-p);
    const auto log_term = [&](std::int64_t i) {
        const auto x = static_cast<double>(i);
        const auto nn = static_cast<double>(n);
        return std::lgamma(nn + 1) - std::lgamma(x + 1) - std::lgamma(nn - x + 1) + x * lp + (nn - x) * lq;
    };
    double top = -INFINITY;
    for (std::int64_t i = k; i <= n; ++i)
        top = std::max(top, log_term(i));
    double sum = 0.0;
    for (std::int64_t i = k; i <= n; ++i)
        sum += std::exp(log_term(i) - top);
    return std::min(1.0, std::exp(top) * sum);
}

double poisson_binomial_upper_tail(std::span<const double> p, std::int64_t k) {
    if (k <= 0) return 1.0;
    const auto n = static_cast<std::int64_t>(p.size());
    if (k > n) return 0.0;
    // dist[j]: the chance of exactly j successes among the trials so far. Every step mixes two
    // distributions with weights that sum to 1, so the values stay in [0, 1] without cancellation.
    std::vector<double> dist(static_cast<std::size_t>(n) + 1, 0.0);
    dist[0] = 1.0;
    for (std::size_t t = 0; t < p.size(); ++t) {
        const double q = std::clamp(p[t], 0.0, 1.0);
        for (std::size_t j = t + 1; j > 0; --j)
            dist[j] = dist[j] * (1.0 - q) + dist[j - 1] * q;
        dist[0] *= 1.0 - q;
    }
    double tail = 0.0;
    for (auto j = static_cast<std::size_t>(k); j < dist.size(); ++j)
        tail += dist[j];
    return std::min(1.0, tail);
}

std::string fixed_decimals(double value, int places) {
    std::int64_t scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST); // nearbyint then halves to even
    const auto units = static_cast<std::int64_t>(std::nearbyint(value * static_cast<double>(scale)));
    std::fesetround(saved);
    return fixed_decimal(units, scale, places);
}

std::string chance_verdict(double p_value, int tests) {
    const std::string p = "（p = " + fixed_decimals(p_value, 4) + "）";
    const double level = 0.05 / std::max(tests, 1);
    return (p_value < level ? "优于随机" : "与随机无显著差异") + p;
}

} // namespace ternivo
