/*
 * Small helpers on three-digit numbers, each splitting n into hundreds, tens and units by integer
 * division. They sort digits, list the digit orderings, classify repeats, give the
 * big/middle/small pattern as text or code, test for an ordered digit pair, zero-pad, and classify
 * a digit low first.
 */
#include "number_functions.h"

#include <algorithm>
#include <cstdio>

namespace ternivo {

namespace {
struct digits3 {
    int a, b, c;
    explicit digits3(int n) : a(n / 100), b(n / 10 % 10), c(n % 10) {}
};
} // namespace

int sorted_number(int n) {
    std::array<int, 3> d{n / 100, n / 10 % 10, n % 10};
    std::sort(d.begin(), d.end());
    // Leading zeros vanish, so 530 sorts to 035 and returns 35.
    return d[0] * 100 + d[1] * 10 + d[2];
}

std::array<int, 6> permutations_of(int n) {
    const digits3 d(n);
    const auto num = [](int x, int y, int z) { return x * 100 + y * 10 + z; };
    // Repeated digits give repeated entries; 112 appears twice among the six.
    return {num(d.a, d.b, d.c), num(d.a, d.c, d.b), num(d.b, d.a, d.c),
            num(d.b, d.c, d.a), num(d.c, d.b, d.a), num(d.c, d.a, d.b)};
}

int number_form(int n) {
    const digits3 d(n);
    if (d.a == d.b && d.b == d.c) return 1;
    if (d.a == d.b || d.a == d.c || d.b == d.c) return 2;
    return 0;
}

std::string dzx_pattern_text(int n) {
    const digits3 d(n);
    // 7..9 is 大, 3..6 is 中, and 0..2 is 小.
    const auto cls = [](int x) { return x >= 7 ? "大" : x >= 3 ? "中" : "小"; };
    return std::string(cls(d.a)) + cls(d.b) + cls(d.c);
}

int dzx_pattern_code(int n) {
    const digits3 d(n);
    const auto cls = [](int x) { return x >= 7 ? 0 : x >= 3 ? 1 : 2; };
    // The code runs from 0 to 26 with big as 0; 925 gives 9·0 + 3·2 + 1 = 7.
    return 9 * cls(d.a) + 3 * cls(d.b) + cls(d.c);
}

bool contains_pair(int pair, int n) {
    const int x = pair / 10 % 10;
    const int y = pair % 10;
    const std::array<int, 3> d{n / 100, n / 10 % 10, n % 10};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (i != j && d[i] == x && d[j] == y) return true;
    return false;
}

std::string pad3(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", n);
    return buf;
}

int dzx_class_low_first(int d, int other) {
    if (d < 0 || d > 9) return other;
    // The scale runs opposite to dzx_pattern_code: 0..2 gives 1, 3..6 gives 2, and 7..9 gives 3.
    return d <= 2 ? 1 : d <= 6 ? 2 : 3;
}

} // namespace ternivo
