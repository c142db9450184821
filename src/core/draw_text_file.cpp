/*
 * Reads, checks and writes draw files and fills the draw table from them. Entries from a parsed
 * file pass through `distinct_draws`, which sorts them by draw number and drops repeats, and then
 * through `import_draws`, which adds the missing rows and dates undated ones inside one table
 * transaction. The exporters walk the table's rows in order and build the whole text before
 * writing it in one atomic step. `fill_demo_draws` makes synthetic entries and sends them through
 * the same import path.
 */
#include "draw_text_file.h"

#include "error.h"
#include "number_functions.h"
#include "text_codec.h"
#include "text_values.h"

#include <algorithm>
#include <optional>
#include <random>

namespace ternivo {

draw_file_contents read_draw_file(const std::filesystem::path& path) {
    draw_text_parser parser;
    // The parser takes the file piece by piece through the callback, and `finish` is called only
    // after the last piece.
    read_file_pieces(path, [&](std::string_view piece) { parser.feed(piece); });
    return parser.finish();
}

std::string empty_replace_message() {
    return "文件中没有开奖数据：覆盖导入会清空整个数据表，已取消导入，数据表未作改动";
}

std::vector<draw_entry> distinct_draws(const std::vector<draw_entry>& entries) {
    std::vector<draw_entry> sorted = entries;
    // Already ordered input, the usual case, skips the sort.
    const bool ascending = std::is_sorted(
        sorted.begin(), sorted.end(), [](const draw_entry& a, const draw_entry& b) { return a.qs < b.qs; });
    // The sort is stable, so of two entries with one draw number the earlier file line stays first
    // and becomes the one kept.
    if (!ascending)
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const draw_entry& a, const draw_entry& b) { return a.qs < b.qs; });
    std::vector<draw_entry> distinct;
    distinct.reserve(sorted.size());
    for (const draw_entry& e : sorted) {
        // Sorted input puts equal draw numbers next to each other, so comparing with the last kept
        // entry finds every repeat.
        if (!distinct.empty() && distinct.back().qs == e.qs) {
            const draw_entry& first = distinct.back();
            if (first.hm != e.hm)
                throw error("第 " + std::to_string(e.qs) + " 期在文件中出现两次，开奖号码不同：第 " +
                            std::to_string(first.line) + " 行是 " + pad3(first.hm) + "，第 " +
                            std::to_string(e.line) + " 行是 " + pad3(e.hm) + "。已取消导入，数据表未作改动");
            // An exact repeat is dropped and the first entry's fields, its date among them, are
            // kept.
            continue;
        }
        distinct.push_back(e);
    }
    return distinct;
}

std::size_t import_draws(draw_table& table, const std::vector<draw_entry>& entries, import_mode mode,
                         const lwr_settings& settings, empty_replace empty) {
    // This is checked before anything is touched, so a refused empty replace leaves the table as
    // it is.
    if (mode == import_mode::replace && entries.empty() && empty == empty_replace::refuse)
        throw error(empty_replace_message());
    std::vector<draw_entry> draws = distinct_draws(entries);
    // Commit comes only at the end, so an exception from any later step, such as a duplicate or an
    // out-of-range number in `refresh_rows_from`, skips it.
    table_transaction transaction(table);
    if (mode == import_mode::replace) {
        // A draw the file leaves as it was keeps the date the table knew for it.
        const std::span<const draw_row> old = table.rows();
        std::size_t r = 0;
        for (draw_entry& e : draws) {
            // Both sequences are ascending by draw number, so `r` only moves forward. The date
            // lookup is one merge-like pass, not a search for each draw.
            while (r < old.size() && old[r].qs() < e.qs)
                ++r;
            if (e.date == 0 && r < old.size() && old[r].qs() == e.qs && old[r].hm() == e.hm)
                e.date = old[r].date;
        }
        // The old rows are read into the draws before this call, because the span read from them
        // is no longer used afterwards.
        table.delete_all();
    }
    // The table's rows and the draws are both in key order: one walk finds the draws it lacks, and
    // the draws it holds without a date that the file dates.
    const std::span<const draw_row> rows = table.rows();
    std::vector<draw_row> added;
    added.reserve(draws.size());
    std::vector<std::pair<std::size_t, draw_date>> dated;
    std::size_t r = 0;
    for (const draw_entry& e : draws) {
        while (r < rows.size() && rows[r].qs() < e.qs)
            ++r;
        if (r < rows.size() && rows[r].qs() == e.qs) { // already in the table
            // A row is dated only when its number matches. A date is never overwritten, and the
            // row is not counted as added.
            if (rows[r].date == 0 && e.date != 0 && rows[r].hm() == e.hm) dated.emplace_back(r, e.date);
            continue;
        }
        draw_row& row = added.emplace_back();
        row[field::qs] = e.qs;
        row[field::hm] = e.hm;
        row.date = e.date;
    }
    if (!dated.empty())
        table.rederive_from(dated.front().first, [&](std::span<draw_row> all, std::size_t) {
            for (const auto& [index, date] : dated)
                all[index].date = date;
        });
    // The count is taken before `added` is moved away, and it leaves out rows that were only
    // dated.
    const std::size_t count = added.size();
    table.merge_rows(std::move(added), [&](std::span<draw_row> all, std::size_t first) {
        refresh_rows_from(all, first, settings);
    });
    transaction.commit();
    return count;
}

std::size_t import_draw_file(draw_table& table, const std::filesystem::path& path, import_mode mode,
                             const lwr_settings& settings, empty_replace empty) {
    return import_draws(table, read_draw_file(path).entries, mode, settings, empty);
}

std::string format_draw_text(const draw_table& table) {
    std::string text;
    // The 13 bytes per row are only a size estimate for the reserve. Longer lines still work.
    text.reserve(table.row_count() * 13);
    for (std::size_t i = 0; i < table.row_count(); ++i) {
        const draw_row& r = table.row(i);
        // The candidate row is never exported.
        if (r.qs() == candidate_qs) continue;
        text += std::to_string(r.qs());
        text += ' ';
        text += pad3(r.hm());
        if (r.date != 0) {
            text += ' ';
            text += date_text(r.date);
        }
        text += "\r\n";
    }
    return text;
}

void export_draw_file(const draw_table& table, const std::filesystem::path& path) {
    write_file_atomically(path, format_draw_text(table));
}

std::string format_draw_csv(const draw_table& table) {
    // The header comes first and is not counted as a draw.
    std::string text = "\xEF\xBB\xBF期号,百位,十位,个位,开奖号码\r\n";
    text.reserve(text.size() + table.row_count() * 24);
    for (std::size_t i = 0; i < table.row_count(); ++i) {
        const draw_row& r = table.row(i);
        if (is_reserved_qs(r.qs())) continue;
        const std::string hm = pad3(r.hm());
        text += std::to_string(r.qs());
        for (const char digit : hm) {
            text += ',';
            text += digit;
        }
        // For the number 70, for example, the line reads `<qs>,0,7,0,="070"`.
        text += ",=\"" + hm + "\"\r\n";
    }
    return text;
}

std::size_t export_draw_csv(const draw_table& table, const std::filesystem::path& path) {
    write_file_atomically(path, format_draw_csv(table));
    std::size_t draws = 0;
    for (std::size_t i = 0; i < table.row_count(); ++i)
        draws += is_reserved_qs(table.row(i).qs()) ? 0 : 1;
    return draws;
}

std::size_t fill_demo_draws(draw_table& table, int count, std::uint32_t seed, const lwr_settings& settings) {
    // Demo draws go only into an empty table, so the import below adds every entry.
    if (!table.is_empty()) throw error("数据表中已有开奖数据，演示数据只能填入空的数据表");
    if (count < 0) throw error("演示数据的期数不能为负数");
    constexpr int draws_a_year = 358;
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> number(0, 999);
    std::vector<draw_entry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        // For example, k = 358 gives year 2005 and sequence 1, so the draw number is 2005001. Draw
        // numbers keep rising, so the entries reach the import already sorted.
        const int year = 2004 + k / draws_a_year;
        const int sequence = k % draws_a_year + 1;
        entries.push_back({year * 1000 + sequence, number(generator), k + 1});
    }
    return import_draws(table, entries, import_mode::add, settings);
}

} // namespace ternivo
