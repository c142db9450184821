#include "core/chance.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ternivo;

// Tails worked out by hand: 10 fair coins all heads is 1/1024, at least 9 is 11/1024; at least 2 of
// 3 trials at 0.9 is 3·0.81·0.1 + 0.729.
TEST(Chance, BinomialTailsByHand) {
    struct {
        std::int64_t n, k;
        double p, expected;
    } cases[] = {
        {10, 10, 0.5, 1.0 / 1024}, {10, 9, 0.5, 11.0 / 1024}, {3, 2, 0.9, 0.972}, {3, 0, 0.9, 1.0},
        {3, 4, 0.9, 0.0},          {5, 1, 0.0, 0.0},          {5, 5, 1.0, 1.0},   {1, 1, 0.25, 0.25},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(binomial_upper_tail(c.n, c.k, c.p), c.expected, 1e-12) << c.n << " " << c.k << " " << c.p;
}

// At least 2 of trials at 0.1, 0.2, 0.3: every pair with the third missing, plus all three.
TEST(Chance, PoissonBinomialTailsByHand) {
    const std::vector<double> p = {0.1, 0.2, 0.3};
    EXPECT_NEAR(poisson_binomial_upper_tail(p, 2), 0.02 * 0.7 + 0.03 * 0.8 + 0.06 * 0.9 + 0.006, 1e-12);
    EXPECT_NEAR(poisson_binomial_upper_tail(p, 1), 1 - 0.9 * 0.8 * 0.7, 1e-12);
    EXPECT_NEAR(poisson_binomial_upper_tail(p, 3), 0.006, 1e-12);
    EXPECT_EQ(poisson_binomial_upper_tail(p, 0), 1.0);
    EXPECT_EQ(poisson_binomial_upper_tail(p, 4), 0.0);
    EXPECT_EQ(poisson_binomial_upper_tail({}, 1), 0.0);
}

// Equal chances make the Poisson-binomial a binomial: the two agree over long windows, where the
// terms are far below what a double holds without logarithms.
TEST(Chance, PoissonBinomialOfEqualChancesIsTheBinomial) {
    struct {
        std::int64_t n, k;
        double p;
    } cases[] = {
        {2000, 1990, 0.99}, {2000, 1960, 0.99}, {1500, 40, 0.02}, {1500, 10, 0.002}, {300, 290, 0.963}};
    for (const auto& c : cases) {
        const std::vector<double> p(static_cast<std::size_t>(c.n), c.p);
        const double binomial = binomial_upper_tail(c.n, c.k, c.p);
        EXPECT_GT(binomial, 0.0);
        EXPECT_LE(binomial, 1.0);
        EXPECT_NEAR(poisson_binomial_upper_tail(p, c.k) / binomial, 1.0, 1e-9) << c.n << " " << c.k;
    }
}

TEST(Chance, FixedDecimalsHalveToEven) {
    struct {
        double value;
        int places;
        const char* expected;
    } cases[] = {
        {0.03125, 4, "0.0312"}, {0.09375, 4, "0.0938"}, {1.0, 4, "1.0000"}, {0.0, 4, "0.0000"},
        {2.5, 0, "2"},          {3.5, 0, "4"},          {0.125, 2, "0.12"}, {12.375, 2, "12.38"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fixed_decimals(c.value, c.places), c.expected) << c.value;
}

// Twenty results shown: better than chance only below 0.05 / 20.
TEST(Chance, VerdictCorrectsForTheResultsShown) {
    EXPECT_EQ(chance_verdict(0.001, 20), "优于随机（p = 0.0010）");
    EXPECT_EQ(chance_verdict(0.003, 20), "与随机无显著差异（p = 0.0030）");
    EXPECT_EQ(chance_verdict(0.03, 1), "优于随机（p = 0.0300）");
    EXPECT_EQ(chance_verdict(0.05, 1), "与随机无显著差异（p = 0.0500）");
}
