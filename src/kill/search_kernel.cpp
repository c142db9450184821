#include "search_kernel.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace ternivo {

wrong_values::wrong_values(const std::uint64_t* bits, std::size_t words, std::size_t draws, std::int32_t m)
    : m_bits(bits), m_words(words), m_draws(draws), m_m(m) {
    std::size_t set = 0;
    for (std::size_t w = 0; w < draws * words; ++w)
        set += static_cast<std::size_t>(std::popcount(bits[w]));
    m_lists_right = set * 2 > draws * static_cast<std::size_t>(m);
    m_offsets.reserve(draws + 1);
    m_offsets.push_back(0);
    for (std::size_t j = 0; j < draws; ++j) {
        for (std::int32_t v = 0; v < m; ++v)
            if (wrong(j, v) != m_lists_right) m_values.push_back(v);
        m_offsets.push_back(static_cast<std::uint32_t>(m_values.size()));
    }
    if (m_values.size() == draws) {
        bool one_each = true;
        for (std::size_t j = 0; j < draws && one_each; ++j)
            one_each = m_offsets[j + 1] - m_offsets[j] == 1;
        if (one_each) m_single = m_values;
    }
}

namespace {

/// The formula's expression before its constant is added, wrapping at 32 bits as the formula
/// language does.
template <search_template Form> std::int32_t expression(std::int32_t x, std::int32_t y, std::int32_t k) {
    const auto ux = static_cast<std::uint32_t>(x);
    const auto uy = static_cast<std::uint32_t>(y);
    if constexpr (Form == search_template::scaled)
        return static_cast<std::int32_t>(ux * static_cast<std::uint32_t>(k));
    if constexpr (Form == search_template::sum) return static_cast<std::int32_t>(ux + uy);
    if constexpr (Form == search_template::difference) return static_cast<std::int32_t>(ux - uy);
    if constexpr (Form == search_template::product) return static_cast<std::int32_t>(ux * uy);
    return 0;
}

/// `a` mod m in 0..m−1 (for a negative too); a + m cannot overflow, as m ≤ 2³¹ − 1 and a < 0.
inline std::int32_t floor_mod(std::int32_t a, std::int32_t m) {
    const std::int32_t r = a % m;
    return r + (m & (r >> 31));
}

/// A difference of two values of 0..m−1 brought into 0..m−1.
inline std::int32_t wrap_once(std::int32_t d, std::int32_t m) {
    return d + (m & (d >> 31));
}

/// The smallest and largest expression over the draws.
struct expression_range {
    std::int32_t low = std::numeric_limits<std::int32_t>::max();
    std::int32_t high = std::numeric_limits<std::int32_t>::min();
};

/// Counts, for every residue h, the draws whose listed values include (e + h) mod m: `hist` holds
/// `lanes` histograms of m entries (summed by the caller), so that repeated residues in a row do
/// not wait on each other's stores. `M` is the modulus when it is a common one (0: at run time),
/// a constant divisor turning the remainder into a multiplication.
template <search_template Form, std::int32_t M>
expression_range histogram(const std::int32_t* xs, const std::int32_t* ys, std::int32_t k,
                           const wrong_values& wrong, std::int32_t* hist, std::int32_t* keys) {
    const std::int32_t m = M ? M : wrong.modulus();
    const std::size_t draws = wrong.draws();
    const std::int32_t* single = wrong.single().empty() ? nullptr : wrong.single().data();
    const std::uint32_t* offsets = wrong.offsets().data();
    const std::int32_t* values = wrong.values().data();
    constexpr std::size_t block = 256;
    std::int32_t low = std::numeric_limits<std::int32_t>::max();
    std::int32_t high = std::numeric_limits<std::int32_t>::min();
    for (std::size_t start = 0; start < draws; start += block) {
        const std::size_t n = std::min(draws - start, block);
        const std::int32_t* x = xs + start;
        const std::int32_t* y = ys + start;
        if (single) {
            const std::int32_t* v = single + start;
            for (std::size_t j = 0; j < n; ++j) {
                const std::int32_t e = expression<Form>(x[j], Form == search_template::scaled ? 0 : y[j], k);
                low = std::min(low, e);
                high = std::max(high, e);
                keys[j] = wrap_once(v[j] - floor_mod(e, m), m);
            }
            std::size_t j = 0;
            for (; j + 4 <= n; j += 4) {
                ++hist[keys[j]];
                ++hist[m + keys[j + 1]];
                ++hist[2 * m + keys[j + 2]];
                ++hist[3 * m + keys[j + 3]];
            }
            for (; j < n; ++j)
                ++hist[keys[j]];
        } else {
            for (std::size_t j = 0; j < n; ++j) {
                const std::int32_t e = expression<Form>(x[j], Form == search_template::scaled ? 0 : y[j], k);
                low = std::min(low, e);
                high = std::max(high, e);
                keys[j] = floor_mod(e, m);
            }
            for (std::size_t j = 0; j < n; ++j)
                for (std::uint32_t i = offsets[start + j]; i < offsets[start + j + 1]; ++i)
                    ++hist[wrap_once(values[i] - keys[j], m)];
        }
    }
    return {low, high};
}

/// Calls `fn` with the template's expression as a constant (the folded difference's is the
/// difference's) and with the modulus as a constant when it is a common one (0 otherwise).
template <class Fn> decltype(auto) with_constants(search_template form, std::int32_t m, Fn&& fn) {
    const auto with_m = [&](auto form_constant) -> decltype(auto) {
        switch (m) {
        case 10:
            return fn(form_constant, std::integral_constant<std::int32_t, 10>{});
        case 27:
            return fn(form_constant, std::integral_constant<std::int32_t, 27>{});
        case 100:
            return fn(form_constant, std::integral_constant<std::int32_t, 100>{});
        case 1000:
            return fn(form_constant, std::integral_constant<std::int32_t, 1000>{});
        default:
            return fn(form_constant, std::integral_constant<std::int32_t, 0>{});
        }
    };
    switch (form) {
    case search_template::scaled:
        return with_m(std::integral_constant<search_template, search_template::scaled>{});
    case search_template::sum:
        return with_m(std::integral_constant<search_template, search_template::sum>{});
    case search_template::difference:
    case search_template::folded_difference:
        return with_m(std::integral_constant<search_template, search_template::difference>{});
    case search_template::product:
        break;
    }
    return with_m(std::integral_constant<search_template, search_template::product>{});
}

/// One formula's wrong kills draw by draw, for the rare constants whose kills the histogram cannot
/// tell: a sum that wraps past 2³¹, or a negative remainder that may fall on 0.
std::optional<int> count_one(search_template form, const std::int32_t* xs, const std::int32_t* ys,
                             std::int32_t k, std::int32_t c, const wrong_values& wrong) {
    const std::int32_t m = wrong.modulus();
    int n = 0;
    for (std::size_t j = 0; j < wrong.draws(); ++j) {
        const std::int32_t v =
            search_remainder(form, xs[j], form == search_template::scaled ? 0 : ys[j], k, c, m);
        if (v < 0 || v >= m) return std::nullopt;
        n += wrong.wrong(j, v) ? 1 : 0;
    }
    return n;
}

} // namespace

std::span<const std::optional<int>> constant_counter::count(search_template form, const std::int32_t* xs,
                                                            const std::int32_t* ys, std::int32_t k,
                                                            const wrong_values& wrong, std::int32_t c_first,
                                                            std::size_t constants) {
    const std::int32_t m = wrong.modulus();
    constexpr int lanes = 4;
    m_hist.assign(static_cast<std::size_t>(m) * lanes, 0);
    m_keys.resize(256);
    const expression_range range = with_constants(form, m, [&](auto form_constant, auto m_constant) {
        return histogram<form_constant.value, m_constant.value>(xs, ys, k, wrong, m_hist.data(),
                                                                m_keys.data());
    });
    const auto draws = static_cast<int>(wrong.draws());
    m_out.assign(constants, std::nullopt);
    for (std::size_t i = 0; i < constants; ++i) {
        const std::int32_t c = c_first + static_cast<std::int32_t>(i);
        const std::int64_t low = std::int64_t{range.low} + c;
        // e + c must not wrap, or its remainder is not (e mod m + c) mod m.
        if (draws > 0 && std::int64_t{range.high} + c > std::numeric_limits<std::int32_t>::max()) {
            m_out[i] = count_one(form, xs, ys, k, c, wrong);
            continue;
        }
        // Unfolded, a negative e + c leaves a negative remainder (outside the domain) unless it is
        // a multiple of m; the smallest one decides unless it is such a multiple.
        if (draws > 0 && form != search_template::folded_difference && low < 0) {
            if (low % m != 0) continue;
            m_out[i] = count_one(form, xs, ys, k, c, wrong);
            continue;
        }
        const std::size_t h = static_cast<std::size_t>(c % m);
        int listed = 0;
        for (int lane = 0; lane < lanes; ++lane)
            listed += m_hist[static_cast<std::size_t>(lane * m) + h];
        m_out[i] = wrong.lists_right() ? draws - listed : listed;
    }
    return m_out;
}

void kills_in_domain(search_template form, const std::int32_t* xs, const std::int32_t* ys, std::int32_t k,
                     std::int32_t c, std::int32_t m, std::size_t draws, std::vector<std::int32_t>& kills) {
    kills.clear();
    kills.reserve(draws); // appended one by one: a new buffer zeroed first would be written twice
    with_constants(form, m, [&](auto form_constant, auto m_constant) {
        constexpr search_template Form = form_constant.value;
        const std::int32_t modulus = m_constant.value ? m_constant.value : m;
        const auto uc = static_cast<std::uint32_t>(c);
        for (std::size_t j = 0; j < draws; ++j) {
            const auto e = static_cast<std::uint32_t>(
                expression<Form>(xs[j], Form == search_template::scaled ? 0 : ys[j], k));
            kills.push_back(floor_mod(static_cast<std::int32_t>(e + uc), modulus));
        }
    });
}

} // namespace ternivo
