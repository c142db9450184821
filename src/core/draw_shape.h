#pragma once

#include "class_families.h"
#include "draw_table.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

/// The shape of one draw as the row-local indicators read it: its digits, the classes of its
/// digits, and the rows one and two places back. Inline, since the indicator columns call these in
/// their inner loops.
namespace ternivo::draw_shape {

struct d3 {
    int b, s, g;
};

inline d3 digits(const draw_row& r) {
    return {r.bai(), r.shi(), r.ge()};
}

/// Rows one and two places back; a walk that cannot go further stays on the first row.
inline std::size_t back1(std::size_t i) {
    return i > 0 ? i - 1 : 0;
}
inline std::size_t back2(std::size_t i) {
    return i > 1 ? i - 2 : 0;
}

/// The rows a row-local indicator reads: its own row and the rows one and two places back.
struct row_window {
    const draw_row& cur;
    const draw_row& prev;
    const draw_row& prev2;
};

inline row_window window_at(const history& t, std::size_t i) {
    return {t.row(i), t.row(back1(i)), t.row(back2(i))};
}

inline bool in_class(int d, int lo, int hi) {
    return d >= lo && d <= hi;
}
inline bool is_odd(int d) {
    return d % 2 != 0;
}
inline bool is_prime_digit(int d) {
    return d == 1 || d == 2 || d == 3 || d == 5 || d == 7;
}

template <typename Pred> int sum_where(const d3& d, Pred p) {
    return (p(d.b) ? d.b : 0) + (p(d.s) ? d.s : 0) + (p(d.g) ? d.g : 0);
}

inline int zdm(const d3& d) {
    return std::max({d.b, d.s, d.g});
}
inline int zxm(const d3& d) {
    return std::min({d.b, d.s, d.g});
}
inline int zjm(const d3& d) {
    return d.b + d.s + d.g - zdm(d) - zxm(d);
}

inline bool neighbours(int x, int y) {
    const int diff = std::abs(x - y);
    return diff == 1 || diff == 9;
}

inline int ycz(const row_window& w) {
    const d3 c = digits(w.cur);
    const d3 p = digits(w.prev);
    const auto seen = [&](int d) { return d == p.b || d == p.s || d == p.g; };
    return seen(c.b) + seen(c.s) + seen(c.g);
}

inline int pd(const row_window& w) {
    const d3 c = digits(w.cur);
    const d3 p = digits(w.prev);
    const auto nearest = [&](int d) {
        return std::min({std::abs(d - p.b), std::abs(d - p.s), std::abs(d - p.g)});
    };
    return std::max({nearest(c.b), nearest(c.s), nearest(c.g)});
}

inline int sd(const d3& d) {
    const int b = std::min(std::abs(d.b - d.s), std::abs(d.b - d.g));
    const int s = std::min(std::abs(d.s - d.b), std::abs(d.s - d.g));
    const int g = std::min(std::abs(d.g - d.b), std::abs(d.g - d.s));
    return std::max({b, s, g});
}

inline int lhgs(const d3& d) {
    const int m = neighbours(d.b, d.s) + neighbours(d.b, d.g) + neighbours(d.s, d.g);
    return m == 0 ? 0 : m == 2 ? 3 : 2;
}

inline int ac(const d3& d) {
    const int x = std::abs(d.b - d.s), y = std::abs(d.b - d.g), z = std::abs(d.s - d.g);
    if (x == y && y == z) return 1;
    if (x == y || x == z || y == z) return 2;
    return 3;
}

inline int position_digit(const draw_row& r, int position) {
    return position == 1 ? r.bai() : position == 2 ? r.shi() : r.ge();
}

inline int class_of_digit(const row_window& w, class_family family, int position) {
    const int d = position_digit(w.cur, position);
    const auto in = [d](const draw_row& r) { return d == r.bai() || d == r.shi() || d == r.ge(); };
    switch (family) {
    case class_family::lgc:
        if (in(w.prev)) return 3;
        if (neighbours(d, w.prev.bai()) || neighbours(d, w.prev.shi()) || neighbours(d, w.prev.ge()))
            return 1;
        return 2;
    case class_family::fgz:
        if (in(w.prev)) return 1;
        if (in(w.prev2)) return 2;
        return 3;
    case class_family::lwr:
        return position == 1   ? w.cur[field::bailwr]
               : position == 2 ? w.cur[field::shilwr]
                               : w.cur[field::gelwr];
    case class_family::dzx:
        return d >= 7 ? 1 : d >= 3 ? 2 : 3;
    case class_family::l012:
        return d % 3 + 1;
    }
    return 0;
}

} // namespace ternivo::draw_shape
