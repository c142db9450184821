#include "results_page.h"

#include "page_source.h"

#include "core/error.h"

#include <algorithm>
#include <set>

namespace ternivo::shell {

namespace {

constexpr std::size_t index_digits = 7;
constexpr std::size_t qs_digits = 7;
constexpr std::size_t hm_digits = 3;
constexpr std::size_t entry_length = index_digits + 1 + qs_digits + hm_digits;
/// Seven digits hold indexes up to this one.
constexpr int last_index = 9'999'999;
/// A row the skip-ahead of entry 1 does not count at the end of the table.
constexpr std::int32_t skipped_end_qs = 9'999'998;

std::string index_key(int index) {
    std::string key = std::to_string(index);
    key.insert(0, index_digits - key.size(), '0');
    key += ':';
    return key;
}

/// The value of a text of exactly `digits` decimal digits; nothing for any other text.
std::optional<std::int32_t> digits_value(std::string_view text, std::size_t digits) {
    if (text.size() != digits) return std::nullopt;
    std::int32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string entry_name(const results_entry& e) {
    return "开奖数据第 " + std::to_string(e.index) + " 条“" + e.text + "”";
}

/// The position of the newest row that is neither 9999999 nor 9999998, when there is one.
std::optional<std::size_t> last_real_row(const draw_table& table) {
    std::size_t n = table.row_count();
    while (n > 0) {
        const std::int32_t qs = table.row(n - 1).qs();
        if (qs != prediction_qs && qs != skipped_end_qs) return n - 1;
        --n;
    }
    return std::nullopt;
}

/// Entry 1 names the draw at `found`: the entries of the draws the table holds after it are
/// skipped, to the entry of the newest real draw. The jump is taken only when the entry it lands
/// on names that draw, so that a page and a table that do not list the same draws are read entry
/// by entry instead and no new draw is passed over. Returns the index of the last entry skipped.
int skip_ahead(std::string_view data, const draw_table& table, std::size_t found) {
    const auto last = last_real_row(table);
    if (!last || *last <= found) return 1;
    const std::size_t rows = *last - found;
    if (rows >= static_cast<std::size_t>(last_index)) return 1;
    const int landing = 1 + static_cast<int>(rows);
    const auto e = find_results_entry(data, landing);
    if (!e || digits_value(e->qs_text, qs_digits) != table.row(*last).qs()) return 1;
    return landing;
}

} // namespace

std::optional<std::string_view> results_data_part(std::string_view page) {
    const std::size_t at = page.find(results_marker);
    if (at == std::string_view::npos) return std::nullopt;
    return page.substr(at + results_marker.size());
}

std::optional<results_entry> find_results_entry(std::string_view data, int index) {
    if (index < 1 || index > last_index) return std::nullopt;
    const std::size_t at = data.find(index_key(index));
    if (at == std::string_view::npos) return std::nullopt;
    results_entry e;
    e.index = index;
    e.text = std::string(data.substr(at, entry_length));
    const std::string_view rest = data.substr(at + index_digits + 1);
    e.qs_text = std::string(rest.substr(0, qs_digits));
    e.hm_text = std::string(rest.substr(std::min(rest.size(), qs_digits), hm_digits));
    return e;
}

results_reading read_results_page(std::string_view page, const draw_table& table) {
    // The markers are ASCII; decoding first keeps them from matching inside a two-byte character.
    const std::string text = page_text(page);
    const auto data = results_data_part(text);
    if (!data) throw error("下载的网页中没有开奖数据（缺少“" + std::string(results_marker) + "”标记）");

    results_reading reading;
    std::set<std::int32_t> taken;
    for (int n = 1;; ++n) {
        const auto e = find_results_entry(*data, n);
        if (!e) break;
        const auto qs = digits_value(e->qs_text, qs_digits);
        const auto hm = digits_value(e->hm_text, hm_digits);
        if (!qs || !hm) {
            reading.stop_message = entry_name(*e) + "的期数或号码不是数字";
            break;
        }
        if (*qs == 0 || *qs == prediction_qs || *qs == candidate_qs) {
            reading.stop_message = entry_name(*e) + "的期数 " + std::to_string(*qs) + " 不能作为开奖期数";
            break;
        }
        if (n == 1) {
            if (const auto found = table.find(*qs)) {
                n = skip_ahead(*data, table, *found);
                continue;
            }
        }
        if (table.find(*qs) || taken.contains(*qs)) continue;
        taken.insert(*qs);
        reading.draws.push_back({*qs, *hm, n});
    }
    return reading;
}

std::size_t append_draws(draw_table& table, const std::vector<draw_entry>& draws,
                         const lwr_settings& settings) {
    std::size_t added = 0;
    while (added < draws.size()) {
        const std::size_t batch_end = std::min(draws.size(), added + rows_saved_together);
        table_transaction transaction(table);
        for (std::size_t i = added; i < batch_end; ++i) {
            table.append();
            table.write(field::qs, draws[i].qs);
            table.write(field::hm, draws[i].hm);
            refresh_computed_fields(table, settings);
            table.post();
        }
        transaction.commit();
        added = batch_end;
    }
    return added;
}

std::size_t apply_results_page(draw_table& table, std::string_view page, const lwr_settings& settings) {
    const results_reading reading = read_results_page(page, table);
    const std::size_t added = append_draws(table, reading.draws, settings);
    if (reading.stop_message)
        throw error(*reading.stop_message + "，在线更新在此停止；此前已添加 " + std::to_string(added) +
                    " 期开奖数据。");
    return added;
}

} // namespace ternivo::shell
