#include "kill/search_kernel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace ternivo;

namespace {

/// A small deterministic generator, so that every run checks the same draws.
class numbers {
  public:
    explicit numbers(std::uint32_t seed) : m_x(seed) {}
    std::uint32_t next() {
        m_x = m_x * 1103515245u + 12345u;
        return m_x >> 8;
    }
    std::int32_t between(std::int64_t low, std::int64_t high) {
        return static_cast<std::int32_t>(low + static_cast<std::int64_t>(next()) % (high - low + 1));
    }

  private:
    std::uint32_t m_x;
};

/// How many values a kill of which is wrong each draw has.
enum class truth_shape { one_each, up_to_three, mostly_wrong };

/// Bits of `draws` draws over values 0..m−1 (bit set: killing that value is wrong).
std::vector<std::uint64_t> truth_bits(truth_shape shape, std::size_t draws, std::int32_t m, numbers& rng) {
    const std::size_t words = (static_cast<std::size_t>(m) + 63) / 64;
    std::vector<std::uint64_t> bits(draws * words, 0);
    const auto set = [&](std::size_t j, std::int32_t v, bool on) {
        const auto i = static_cast<std::size_t>(v);
        const std::uint64_t bit = std::uint64_t{1} << (i % 64);
        std::uint64_t& word = bits[j * words + i / 64];
        word = on ? word | bit : word & ~bit;
    };
    for (std::size_t j = 0; j < draws; ++j) {
        switch (shape) {
        case truth_shape::one_each:
            set(j, rng.between(0, m - 1), true);
            break;
        case truth_shape::up_to_three: // some draws have none
            for (std::uint32_t n = rng.next() % 4; n > 0; --n)
                set(j, rng.between(0, m - 1), true);
            break;
        case truth_shape::mostly_wrong: // one right value, or two
            for (std::int32_t v = 0; v < m; ++v)
                set(j, v, true);
            set(j, rng.between(0, m - 1), false);
            if (rng.next() % 3 == 0) set(j, rng.between(0, m - 1), false);
            break;
        }
    }
    return bits;
}

/// The wrong kills of one formula counted draw by draw from its remainder, as the back-test reads
/// a kill: nothing when a kill falls outside 0..m−1.
std::optional<int> counted_one_by_one(search_template form, const std::vector<std::int32_t>& xs,
                                      const std::vector<std::int32_t>& ys, std::int32_t k, std::int32_t c,
                                      std::int32_t m, const std::vector<std::uint64_t>& bits) {
    const std::size_t words = (static_cast<std::size_t>(m) + 63) / 64;
    int wrong = 0;
    for (std::size_t j = 0; j < xs.size(); ++j) {
        const std::int32_t v =
            search_remainder(form, xs[j], form == search_template::scaled ? 0 : ys[j], k, c, m);
        if (v < 0 || v >= m) return std::nullopt;
        const auto i = static_cast<std::size_t>(v);
        wrong += static_cast<int>((bits[j * words + i / 64] >> (i % 64)) & 1u);
    }
    return wrong;
}

} // namespace

// The wrong kills of a run of constants counted in one pass equal those counted formula by formula
// (and the kills of those that stay in the domain their remainders), for every template, common and uncommon
// moduli, each shape of truth, and columns that go below zero (remainders that are negative, or 0 on a
// multiple of m) or near 2³¹ (sums that wrap).
TEST(ConstantCounter, EqualsCountingEachFormula) {
    struct column_range {
        const char* name;
        std::int64_t low, high;
    };
    const column_range ranges[] = {
        {"digits", 0, 9},
        {"sums", 0, 27},
        {"signed", -40, 40},
        {"near the top", std::numeric_limits<std::int32_t>::max() - 6,
         std::numeric_limits<std::int32_t>::max()},
    };
    struct constants {
        std::int32_t first;
        std::size_t count;
    };
    numbers rng(2024);
    int formulas = 0, outside = 0;
    for (const std::int32_t m : {10, 27, 7, 1000, 100, 1})
        for (const truth_shape shape :
             {truth_shape::one_each, truth_shape::up_to_three, truth_shape::mostly_wrong})
            for (const column_range& range : ranges) {
                const std::size_t draws = 300 + rng.next() % 300;
                const std::vector<std::uint64_t> bits = truth_bits(shape, draws, m, rng);
                const wrong_values wrong(bits.data(), (static_cast<std::size_t>(m) + 63) / 64, draws, m);
                std::vector<std::int32_t> xs, ys;
                for (std::size_t j = 0; j < draws; ++j) {
                    xs.push_back(rng.between(range.low, range.high));
                    // The other column stays small, so that differences of "signed" reach −m.
                    ys.push_back(rng.between(0, 2 * m + 3));
                }
                constant_counter counter;
                std::vector<std::int32_t> kills;
                for (const search_template form : search_templates)
                    for (const std::int32_t k : {1, 3})
                        for (const constants run : {constants{0, 12}, constants{3, 5}, constants{40, 3}}) {
                            SCOPED_TRACE("m " + std::to_string(m) + ", " + range.name + ", template " +
                                         std::to_string(static_cast<int>(form)) + ", shape " +
                                         std::to_string(static_cast<int>(shape)));
                            const auto counted =
                                counter.count(form, xs.data(), ys.data(), k, wrong, run.first, run.count);
                            ASSERT_EQ(counted.size(), run.count);
                            for (std::size_t i = 0; i < run.count; ++i) {
                                const std::int32_t c = run.first + static_cast<std::int32_t>(i);
                                const std::optional<int> expected =
                                    counted_one_by_one(form, xs, ys, k, c, m, bits);
                                EXPECT_EQ(counted[i], expected) << "c " << c;
                                ++formulas;
                                outside += expected ? 0 : 1;
                                if (!expected) continue;
                                // Such a formula's kills are its remainders.
                                kills_in_domain(form, xs.data(), ys.data(), k, c, m, draws, kills);
                                ASSERT_EQ(kills.size(), draws);
                                for (std::size_t j = 0; j < draws; ++j)
                                    ASSERT_EQ(kills[j],
                                              search_remainder(form, xs[j],
                                                               form == search_template::scaled ? 0 : ys[j], k,
                                                               c, m))
                                        << "c " << c << ", draw " << j;
                            }
                        }
            }
    // Both kinds of outcome were met in number.
    EXPECT_GT(outside, formulas / 10);
    EXPECT_LT(outside, formulas * 9 / 10);
}

// Draws with no wrong value, or with every value wrong, count as such for every constant.
TEST(ConstantCounter, DrawsWithNoneOrAllWrong) {
    const std::int32_t m = 10;
    const std::vector<std::int32_t> xs = {0, 1, 2, 3, 4, 5};
    const std::vector<std::int32_t> ys(xs.size(), 0);
    for (const bool all : {false, true}) {
        const std::vector<std::uint64_t> bits(xs.size(), all ? (std::uint64_t{1} << m) - 1 : 0);
        const wrong_values wrong(bits.data(), 1, xs.size(), m);
        constant_counter counter;
        for (const std::optional<int>& n :
             counter.count(search_template::sum, xs.data(), ys.data(), 1, wrong, 0, 10))
            EXPECT_EQ(n, all ? 6 : 0);
    }
}
