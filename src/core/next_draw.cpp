/*
 * Builds the row the draw after the newest would be, either an empty forecast or a candidate
 * number, and evaluates indicators at it without touching the table. Each value at the next draw
 * comes from values_if_replaced, with the next draw's row as the only replacement. Omission and
 * amplitude of a plain value series are read from the base indicator's own derivation. For an
 * already derived series they are worked out here by scanning earlier rows through value_at.
 */
#include "next_draw.h"

#include <span>

namespace ternivo {

namespace {

std::int32_t abs_diff(std::int32_t a, std::int32_t b) {
    return a > b ? a - b : b - a;
}

/// The value a row before the next draw holds, 0 before the first row.
std::int32_t before(const history& table, key_ref key, const next_draw& next) {
    return next.index > 0 ? value_at(table, key, next.index - 1) : 0;
}

} // namespace

next_draw empty_next_draw(const history& table) {
    next_draw next;
    next.index = table.row_count();
    // When the newest row is a stored prediction row, the next draw takes that row's index and so
    // replaces it instead of following it.
    if (next.index > 0 && table.row(next.index - 1).qs() == prediction_qs) --next.index;
    next.row[field::qs] = prediction_qs;
    return next;
}

std::size_t next_draw_position(const history& table) {
    std::size_t index = table.row_count();
    // Skips every reserved row at the end; with ten rows and only row 9 reserved, the position is
    // 9.
    while (index > 0 && is_reserved_qs(table.row(index - 1).qs()))
        --index;
    return index;
}

draw_row candidate_draw_row(int number, const lwr_classes* classes) {
    draw_row r;
    r[field::qs] = candidate_qs;
    r[field::hm] = number;
    // The digits come from integer division, so for 507 the three fields hold 5, 0 and 7.
    r[field::bai] = number / 100;
    r[field::shi] = number / 10 % 10;
    r[field::ge] = number % 10;
    if (classes) {
        const auto cls = [&](int d) {
            // A digit outside 0..9, as a negative number gives, gets class 0.
            return d >= 0 && d <= 9 ? (*classes)[static_cast<std::size_t>(d)] : 0;
        };
        r[field::bailwr] = cls(r.bai());
        r[field::shilwr] = cls(r.shi());
        r[field::gelwr] = cls(r.ge());
    }
    return r;
}

next_draw candidate_draw(const history& table, std::size_t index, int number, const lwr_settings& lwr) {
    // The classes are judged from the draws before `index`.
    const lwr_classes classes = compute_cold_warm_hot(table, index, lwr);
    return {index, candidate_draw_row(number, &classes)};
}

std::int32_t value_at(const history& table, key_ref key, const next_draw& next) {
    std::int32_t value = 0;
    // The single replacement makes this the value the key would have if row `next.index` held
    // `next.row`; it is not cached.
    values_if_replaced(table, key, next.index, std::span(&next.row, 1), &value);
    return value;
}

std::int32_t omission_over(const history& table, key_ref series, const next_draw& next) {
    if (series.kind == derivation::value) return value_at(table, {series.base, derivation::omission}, next);
    const std::int32_t v = value_at(table, series, next);
    std::int32_t count = 0;
    // Counts rows back from the newest until one holds the same value. If earlier values, newest
    // first, are 5, 4, 3 and v is 3, the count is 2. If no row matches, the count equals
    // next.index.
    for (std::size_t j = next.index; j > 0;) {
        --j;
        if (value_at(table, series, j) == v) break;
        ++count;
    }
    return count;
}

std::int32_t amplitude_over(const history& table, key_ref series, const next_draw& next) {
    if (series.kind == derivation::value) return value_at(table, {series.base, derivation::amplitude}, next);
    return abs_diff(value_at(table, series, next), before(table, series, next));
}

std::int32_t omission_amplitude_over(const history& table, key_ref series, const next_draw& next) {
    if (series.kind == derivation::value)
        return value_at(table, {series.base, derivation::omission_amplitude}, next);
    // The omission at the previous row, or 0 when the next draw is row 0.
    const std::int32_t earlier = next.index > 0 ? omission_over(table, series, next.index - 1) : 0;
    return abs_diff(omission_over(table, series, next), earlier);
}

} // namespace ternivo
