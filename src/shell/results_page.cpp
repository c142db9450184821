#include "results_page.h"

#include "page_source.h"

#include "core/draw_text_file.h"
#include "core/error.h"

#include "core/number_functions.h"
#include "core/text_values.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace ternivo::shell {

namespace {

constexpr std::size_t index_digits = 7;
constexpr std::size_t key_length = index_digits + 1;
constexpr std::size_t qs_digits = 7;
constexpr std::size_t hm_digits = 3;
/// Seven digits hold indexes up to this one.
constexpr int last_index = 9'999'999;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

/// The index of the key "IIIIIII:" that starts at `at`; nothing when none does.
std::optional<int> key_at(std::string_view data, std::size_t at) {
    if (at > data.size() || data.size() - at < key_length || data[at + index_digits] != ':')
        return std::nullopt;
    int index = 0;
    for (std::size_t i = at; i < at + index_digits; ++i) {
        if (!is_digit(data[i])) return std::nullopt;
        index = index * 10 + (data[i] - '0');
    }
    return index;
}

/// The value of a text of exactly `digits` decimal digits; nothing for any other text.
std::optional<std::int32_t> digits_value(std::string_view text, std::size_t digits) {
    if (text.size() != digits) return std::nullopt;
    std::int32_t value = 0;
    for (const char c : text) {
        if (!is_digit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string entry_name(const results_entry& e) {
    return "开奖数据第 " + std::to_string(e.index) + " 条“" + e.text + "”";
}

/// The draw of each entry read so far, with its number and the entry's index.
struct listed_draw {
    std::int32_t hm;
    int index;
};

/// A draw the page lists twice with different numbers: the page cannot be trusted.
[[noreturn]] void throw_listed_twice(std::int32_t qs, const listed_draw& first, const listed_draw& second) {
    throw error("开奖数据第 " + std::to_string(first.index) + " 条和第 " + std::to_string(second.index) +
                " 条都是第 " + std::to_string(qs) + " 期，号码却不同（" + pad3(first.hm) + " 和 " +
                pad3(second.hm) + "），网页的数据有误，没有添加任何开奖数据");
}

/// The tail of the message of an update that stopped after adding `added` draws.
std::string stopped_after(std::size_t added) {
    return "，在线更新在此停止；此前已添加 " + std::to_string(added) + " 期开奖数据。";
}

/// Adds the draws, oldest first, in batches (see `apply_results_page`); `added` counts the rows
/// saved so far, also when a batch fails.
void append_draws(draw_table& table, const std::vector<draw_entry>& draws, const lwr_settings& settings,
                  std::size_t& added) {
    for (std::size_t done = 0; done < draws.size();) {
        const std::size_t batch_end = std::min(draws.size(), done + rows_saved_together);
        const std::vector<draw_entry> batch(draws.begin() + static_cast<std::ptrdiff_t>(done),
                                            draws.begin() + static_cast<std::ptrdiff_t>(batch_end));
        added += import_draws(table, batch, import_mode::add, settings);
        done = batch_end;
    }
}

} // namespace

std::optional<std::string_view> results_data_part(std::string_view page) {
    const std::size_t at = page.find(results_marker);
    if (at == std::string_view::npos) return std::nullopt;
    return page.substr(at + results_marker.size());
}

results_entries::results_entries(std::string_view data) : m_data(data) {
    // Each key ends in the one colon its seven digits precede, so keys never overlap and one look
    // at every colon finds them all. Only indexes up to the number of keys can be part of the run
    // from 1 that the update reads.
    std::vector<std::pair<int, std::size_t>> keys;
    for (std::size_t colon = data.find(':', index_digits); colon != std::string_view::npos;
         colon = data.find(':', colon + 1))
        if (const auto index = key_at(data, colon - index_digits))
            keys.emplace_back(*index, colon - index_digits);
    m_first.assign(keys.size() + 1, std::string_view::npos);
    for (const auto& [index, at] : keys)
        m_highest = std::max(m_highest, index);
    for (const auto& [index, at] : keys)
        if (static_cast<std::size_t>(index) < m_first.size() &&
            m_first[static_cast<std::size_t>(index)] == std::string_view::npos)
            m_first[static_cast<std::size_t>(index)] = at;
}

std::optional<results_entry> results_entries::find(int index) const {
    if (index < 1 || static_cast<std::size_t>(index) >= m_first.size()) return std::nullopt;
    const std::size_t at = m_first[static_cast<std::size_t>(index)];
    if (at == std::string_view::npos) return std::nullopt;
    results_entry e;
    e.index = index;
    std::string_view rest = m_data.substr(at + key_length);
    const std::string_view qs = leading_chars(rest, qs_digits);
    rest.remove_prefix(qs.size());
    const std::string_view hm = leading_chars(rest, hm_digits);
    rest.remove_prefix(hm.size());
    e.qs_text = std::string(qs);
    e.hm_text = std::string(hm);
    // Digits right after the drawn number make it longer than three digits, unless they are the
    // index of the next entry written without a gap.
    std::size_t extra = 0;
    if (!rest.empty() && is_digit(rest.front()) && !key_at(rest, 0)) {
        e.longer = true;
        while (extra < rest.size() && is_digit(rest[extra]) && !key_at(rest, extra))
            ++extra;
    }
    e.text = shortened(m_data.substr(at, key_length + qs.size() + hm.size() + extra));
    return e;
}

std::optional<results_entry> find_results_entry(std::string_view data, int index) {
    return results_entries(data).find(index);
}

results_reading read_results_page(std::string_view page, const draw_table& table) {
    return read_results_page(page, table.rows());
}

results_reading read_results_page(std::string_view page, std::span<const draw_row> rows) {
    const auto held = [&](std::int32_t qs) {
        const auto it = std::ranges::lower_bound(rows, qs, {}, &draw_row::qs);
        return it != rows.end() && it->qs() == qs;
    };
    // The markers are ASCII; decoding first keeps them from matching inside a two-byte character.
    const std::string text = page_text(page);
    const auto data = results_data_part(text);
    if (!data) throw error("下载的网页中没有开奖数据（缺少“" + std::string(results_marker) + "”标记）");
    const results_entries entries(*data);

    results_reading reading;
    std::unordered_map<std::int32_t, listed_draw> listed;
    for (int n = 1;; ++n) {
        const auto e = entries.find(n);
        if (!e) {
            if (entries.highest() > n)
                reading.stop_message = "开奖数据在第 " + std::to_string(n) + " 条中断（网页中没有第 " +
                                       std::to_string(n) + " 条，却有其后的第 " +
                                       std::to_string(entries.highest()) + " 条），其后的条目没有读入";
            break;
        }
        const auto qs = digits_value(e->qs_text, qs_digits);
        const auto hm = digits_value(e->hm_text, hm_digits);
        if (!qs || !hm) {
            reading.stop_message = entry_name(*e) + "的期数或号码不是数字";
            break;
        }
        if (e->longer) {
            reading.stop_message = entry_name(*e) + "的号码多于三位数字";
            break;
        }
        if (*qs == 0 || *qs == prediction_qs || *qs == candidate_qs) {
            reading.stop_message = entry_name(*e) + "的期数 " + std::to_string(*qs) + " 不能作为开奖期数";
            break;
        }
        const listed_draw draw{*hm, n};
        const auto [it, first_time] = listed.try_emplace(*qs, draw);
        if (!first_time) {
            if (it->second.hm != *hm) throw_listed_twice(*qs, it->second, draw);
            continue;
        }
        if (held(*qs)) continue;
        reading.draws.push_back({*qs, *hm, n});
    }
    return reading;
}

std::size_t apply_results_page(draw_table& table, std::string_view page, const lwr_settings& settings) {
    results_reading reading = read_results_page(page, table);
    // Oldest first: only draws older than the table's newest then land among older rows, all of
    // them before any other, so the rows after them are refreshed as few times as can be.
    std::ranges::sort(reading.draws, {}, &draw_entry::qs);
    std::size_t added = 0;
    try {
        append_draws(table, reading.draws, settings, added);
    } catch (const error& e) {
        throw error(e.what() + stopped_after(added));
    }
    if (reading.stop_message) throw error(*reading.stop_message + stopped_after(added));
    return added;
}

} // namespace ternivo::shell
