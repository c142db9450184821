#include "draw_text_file.h"

#include "error.h"
#include "number_functions.h"
#include "text_codec.h"
#include "text_values.h"

#include <algorithm>
#include <optional>
#include <random>

namespace ternivo {

namespace {

std::string line_error(int line, const std::string& what) {
    return "第 " + std::to_string(line) + " 行" + what;
}

} // namespace

draw_file_contents read_draw_file(const std::filesystem::path& path) {
    draw_text_parser parser;
    read_file_pieces(path, [&](std::string_view piece) { parser.feed(piece); });
    return parser.finish();
}

std::string empty_replace_message() {
    return "文件中没有开奖数据：覆盖导入会清空整个数据表，已取消导入，数据表未作改动";
}

std::size_t import_draws(draw_table& table, const std::vector<draw_entry>& entries, import_mode mode,
                         const lwr_settings& settings, empty_replace empty) {
    if (mode == import_mode::replace && entries.empty() && empty == empty_replace::refuse)
        throw error(empty_replace_message());
    table_transaction transaction(table);
    if (mode == import_mode::replace) table.delete_all();
    table.reserve_more(entries.size());
    // A draw put in among newer ones changes what those rows follow: they are refreshed at the end.
    std::int32_t newest = 0;
    for (std::size_t i = table.row_count(); i-- > 0;)
        if (!is_reserved_qs(table.row(i).qs())) {
            newest = table.row(i).qs();
            break;
        }
    std::optional<std::int32_t> earliest_among_newer;
    std::size_t added = 0;
    for (const draw_entry& e : entries) {
        if (mode == import_mode::add && table.find(e.qs)) continue;
        if (e.qs < newest && (!earliest_among_newer || e.qs < *earliest_among_newer))
            earliest_among_newer = e.qs;
        newest = std::max(newest, e.qs);
        try {
            table.append();
            table.write(field::qs, e.qs);
            table.write(field::hm, e.hm);
            refresh_computed_fields(table, settings);
            table.post();
        } catch (const error& ex) {
            throw error(line_error(e.line, "：" + std::string(ex.what())));
        }
        ++added;
    }
    if (earliest_among_newer)
        refresh_computed_fields_from(table, *table.find(*earliest_among_newer), settings);
    transaction.commit();
    return added;
}

std::size_t import_draw_file(draw_table& table, const std::filesystem::path& path, import_mode mode,
                             const lwr_settings& settings, empty_replace empty) {
    return import_draws(table, read_draw_file(path).entries, mode, settings, empty);
}

std::string format_draw_text(const draw_table& table) {
    std::string text;
    text.reserve(table.row_count() * 13);
    for (std::size_t i = 0; i < table.row_count(); ++i) {
        const draw_row& r = table.row(i);
        if (r.qs() == candidate_qs) continue;
        text += std::to_string(r.qs());
        text += ' ';
        text += pad3(r.hm());
        text += "\r\n";
    }
    return text;
}

void export_draw_file(const draw_table& table, const std::filesystem::path& path) {
    write_file_atomically(path, format_draw_text(table));
}

std::string format_draw_csv(const draw_table& table) {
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
    if (!table.is_empty()) throw error("数据表中已有开奖数据，演示数据只能填入空的数据表");
    if (count < 0) throw error("演示数据的期数不能为负数");
    constexpr int draws_a_year = 358;
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> number(0, 999);
    std::vector<draw_entry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        const int year = 2004 + k / draws_a_year;
        const int sequence = k % draws_a_year + 1;
        entries.push_back({year * 1000 + sequence, number(generator), k + 1});
    }
    return import_draws(table, entries, import_mode::add, settings);
}

} // namespace ternivo
