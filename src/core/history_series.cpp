#include "history_series.h"

#include "held_series.h"

#include "error.h"
#include "indicators.h"
#include "rounding.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace ternivo {

std::int32_t omission_of(const history& draws, std::size_t index, std::string_view key) {
    return omission_over(draws, resolve_key_or_sum(key), index);
}

std::int32_t amplitude_of(const history& draws, std::size_t index, std::string_view key) {
    return amplitude_over(draws, resolve_key_or_sum(key), index);
}

std::int32_t omission_amplitude_of(const history& draws, std::size_t index, std::string_view key) {
    return omission_amplitude_over(draws, resolve_key_or_sum(key), index);
}

lwr_classes compute_cold_warm_hot(const history& draws, std::size_t index, const lwr_settings& settings) {
    return cold_warm_hot_before(draws.rows(), index, settings);
}

lwr_classes cold_warm_hot_before(std::span<const draw_row> rows, std::size_t index,
                                 const lwr_settings& settings) {
    std::array<int, 10> counts{};
    for (int k = 1; k <= settings.window && static_cast<std::size_t>(k) <= index; ++k) {
        const draw_row& r = rows[index - static_cast<std::size_t>(k)];
        const int b = r.bai(), s = r.shi(), g = r.ge();
        // Each distinct digit of a draw counts once for that draw.
        if (b >= 0 && b <= 9) ++counts[b];
        if (s != b && s >= 0 && s <= 9) ++counts[s];
        if (g != s && g != b && g >= 0 && g <= 9) ++counts[g];
    }
    lwr_classes classes{};
    for (int d = 0; d < 10; ++d) {
        const int n = counts[d];
        classes[d] = n >= settings.hot ? 3 : n > settings.cold ? 2 : 1;
    }
    return classes;
}

void refresh_computed_fields(draw_table& table, const lwr_settings& settings) {
    table.edit();
    const std::int32_t hm = table.read(field::hm);
    table.write(field::bai, hm / 100);
    table.write(field::shi, hm % 100 / 10);
    table.write(field::ge, hm % 10);
    // Judging the digits walks to earlier rows, so the row must be in its place first: a row
    // appended after every other one already is (and is saved once, by the caller's post);
    // any other row is saved now.
    const bool in_place = table.state() == edit_state::insert &&
                          (table.cursor() == 0 || table.row(table.cursor() - 1).qs() < table.read(field::qs));
    if (!in_place) table.post();
    const std::size_t i = table.cursor();
    const std::span<const draw_row> rows = table.rows();
    const lwr_classes classes = cold_warm_hot_before(rows, i, settings);
    const auto cls = [&](int d) { return d >= 0 && d <= 9 ? classes[static_cast<std::size_t>(d)] : 0; };
    // The omission of the drawn number: the rows since its latest earlier row, all earlier rows
    // when it never came.
    const std::uint16_t number = number_of(rows[i]);
    std::int32_t l = 0;
    for (std::size_t j = i; j > 0 && number_of(rows[j - 1]) != number; --j)
        ++l;
    const std::int32_t previous = i > 0 ? rows[i - 1][field::hmyl] : l;
    table.edit();
    table.write(field::bailwr, cls(hm / 100));
    table.write(field::shilwr, cls(hm % 100 / 10));
    table.write(field::gelwr, cls(hm % 10));
    table.write(field::hmyl, l);
    table.write(field::hmyl_zf, std::abs(l - previous));
}

void refresh_all_computed_fields(draw_table& table, const lwr_settings& settings) {
    table_transaction transaction(table);
    refresh_computed_fields_from(table, 0, settings);
    transaction.commit();
}

void refresh_rows_from(std::span<draw_row> rows, std::size_t first, const lwr_settings& settings) {
    if (first >= rows.size()) return;
    const auto number = [](const draw_row& r) { return 100 * r.bai() + 10 * r.shi() + r.ge(); };
    // Row + 1 of the latest row before `first` with each drawn number (0: none), found walking
    // back only until every number has been met.
    std::vector<std::size_t> latest(1000, 0);
    int unseen = 1000;
    for (std::size_t j = first; j-- > 0 && unseen > 0;) {
        const int v = number(rows[j]);
        if (v >= 0 && v < 1000 && latest[static_cast<std::size_t>(v)] == 0) {
            latest[static_cast<std::size_t>(v)] = j + 1;
            --unseen;
        }
    }
    for (std::size_t i = first; i < rows.size(); ++i) {
        draw_row& row = rows[i];
        const std::int32_t hm = row.hm();
        if (hm < 0 || hm > 999)
            throw error("第 " + std::to_string(row.qs()) + " 期的开奖号码 " + std::to_string(hm) +
                        " 超出 000～999 的范围");
        row[field::bai] = hm / 100;
        row[field::shi] = hm % 100 / 10;
        row[field::ge] = hm % 10;
        const lwr_classes classes = cold_warm_hot_before(rows, i, settings);
        const auto cls = [&](int d) { return d >= 0 && d <= 9 ? classes[static_cast<std::size_t>(d)] : 0; };
        row[field::bailwr] = cls(hm / 100);
        row[field::shilwr] = cls(hm % 100 / 10);
        row[field::gelwr] = cls(hm % 10);
        // The omission of the drawn number: the rows since its latest earlier row, all earlier rows
        // when it never came.
        const int v = number(row);
        std::size_t& seen = latest[static_cast<std::size_t>(v)];
        const auto omission = static_cast<std::int32_t>(seen == 0 ? i : i - seen);
        seen = i + 1;
        row[field::hmyl] = omission;
        const std::int32_t previous = i > 0 ? rows[i - 1][field::hmyl] : omission;
        row[field::hmyl_zf] = std::abs(omission - previous);
    }
}

void refresh_computed_fields_from(draw_table& table, std::size_t first, const lwr_settings& settings) {
    table.rederive_from(
        first, [&](std::span<draw_row> rows, std::size_t from) { refresh_rows_from(rows, from, settings); });
}

std::int32_t segment_statistic(const history& table, std::span<const std::int32_t> series,
                               std::int32_t stop_qs, std::int32_t start_qs, std::string_view name) {
    if (table.is_empty()) throw error("开奖数据表中没有数据");
    // From the row of start_qs (the newest row when no row has it) back to stop_qs.
    const std::size_t start = table.find(start_qs).value_or(table.row_count() - 1);
    std::int64_t total = 0, change_total = 0, count = 0;
    std::int32_t maximum = -1, minimum = 999999, previous = 0;
    std::vector<std::int32_t> values;
    for (std::size_t i = start;; --i) {
        const std::int32_t m = value_in(series, i);
        total += m;
        if (count > 0) change_total += std::abs(static_cast<std::int64_t>(previous) - m);
        ++count;
        maximum = std::max(maximum, m);
        minimum = std::min(minimum, m);
        previous = m;
        values.push_back(m);
        if (table.row(i).qs() == stop_qs || i == 0) break;
    }
    if (name == "区段总和") return static_cast<std::int32_t>(total);
    if (name == "区段平均值") return static_cast<std::int32_t>(round_half_even_div(total, count));
    if (name == "区段最大值") return maximum;
    if (name == "区段最小值") return minimum;
    if (name == "区段平均振幅")
        return count == 1 ? 0 : static_cast<std::int32_t>(round_half_even_div(change_total, count - 1));
    if (name == "相同个数") {
        // A value met again flags its first entry (counting it and itself: 2), later repeats add 1.
        std::vector<std::int32_t> seen;
        std::vector<bool> flagged;
        std::int32_t same = 0;
        for (const std::int32_t m : values) {
            for (std::size_t k = 0; k < seen.size(); ++k) {
                if (seen[k] == m) {
                    same += flagged[k] ? 1 : 2;
                    flagged[k] = true;
                    break;
                }
            }
            seen.push_back(m);
            flagged.push_back(false);
        }
        return same;
    }
    throw error("未知的区段统计项：" + std::string(name));
}

std::array<int, 28> sum_period_table() {
    std::array<int, 28> counts{};
    for (int n = 0; n < 1000; ++n)
        ++counts[n / 100 + n / 10 % 10 + n % 10];
    std::array<int, 28> table{};
    for (int s = 0; s < 28; ++s)
        table[s] = static_cast<int>(round_half_even_div(1000, counts[s]));
    return table;
}

} // namespace ternivo
