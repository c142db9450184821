#include "draw_text_file.h"

#include "error.h"
#include "number_functions.h"
#include "text_codec.h"
#include "text_values.h"

#include <charconv>
#include <optional>
#include <random>

namespace ternivo {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

/// Reads an optionally signed run of decimal digits at `pos`, skipping blanks before it; gives the
/// text read (empty when no digit follows).
std::string_view read_integer(std::string_view line, std::size_t& pos) {
    while (pos < line.size() && is_blank(line[pos]))
        ++pos;
    const std::size_t start = pos;
    if (pos < line.size() && (line[pos] == '+' || line[pos] == '-')) ++pos;
    const std::size_t digits = pos;
    while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9')
        ++pos;
    if (pos == digits) {
        pos = start;
        return {};
    }
    return line.substr(start, pos - start);
}

/// The value of an integer text from `read_integer`; nothing when it does not fit in 64 bits.
std::optional<std::int64_t> value_of_integer(std::string_view text) {
    if (text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) return std::nullopt;
    return value;
}

std::string line_error(int line, const std::string& what) {
    return "第 " + std::to_string(line) + " 行" + what;
}

} // namespace

std::vector<draw_entry> parse_draw_text(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<draw_entry> entries;
    int line_no = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++line_no;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;

        const auto format_error = [&] {
            return error(line_error(line_no, "格式错误：每行应以期数和开奖号码两个整数开头"));
        };
        std::size_t pos = 0;
        const std::string_view qs_text = read_integer(line, pos);
        if (qs_text.empty()) throw format_error();
        const auto qs = value_of_integer(qs_text);
        if (qs == 0) break; // a draw number 0 ends the list
        const std::size_t after_qs = pos;
        const std::string_view hm_text = read_integer(line, pos);
        if (hm_text.empty() || !is_blank(line[after_qs]) || (pos < line.size() && !is_blank(line[pos])))
            throw format_error();
        if (!qs || *qs < 0 || *qs > 2147483647)
            throw error(line_error(line_no, "期数 " + shortened(qs_text) + " 无效"));
        if (is_reserved_qs(*qs)) throw error(line_error(line_no, "：" + reserved_qs_message()));
        const auto hm = value_of_integer(hm_text);
        if (!hm || *hm < 0 || *hm > 999)
            throw error(line_error(line_no, "开奖号码 " + shortened(hm_text) + " 超出 000～999 的范围"));
        entries.push_back({static_cast<std::int32_t>(*qs), static_cast<std::int32_t>(*hm), line_no});
    }
    return entries;
}

std::size_t import_draws(draw_table& table, const std::vector<draw_entry>& entries, import_mode mode,
                         const lwr_settings& settings) {
    table_transaction transaction(table);
    if (mode == import_mode::replace) table.delete_all();
    table.reserve_more(entries.size());
    std::size_t added = 0;
    for (const draw_entry& e : entries) {
        if (mode == import_mode::add && table.find(e.qs)) continue;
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
    transaction.commit();
    return added;
}

std::size_t import_draw_file(draw_table& table, const std::filesystem::path& path, import_mode mode,
                             const lwr_settings& settings) {
    const std::vector<draw_entry> entries = parse_draw_text(read_file_bytes(path));
    return import_draws(table, entries, mode, settings);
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
