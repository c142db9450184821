#include "draw_text_file.h"

#include "error.h"
#include "number_functions.h"
#include "text_codec.h"

#include <charconv>
#include <random>

namespace ternivo {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

/// Reads an optionally signed decimal integer at `pos`, skipping blanks before it.
bool read_integer(std::string_view line, std::size_t& pos, std::int64_t& value) {
    while (pos < line.size() && is_blank(line[pos]))
        ++pos;
    std::size_t start = pos;
    if (pos < line.size() && (line[pos] == '+' || line[pos] == '-')) ++pos;
    const std::size_t digits = pos;
    while (pos < line.size() && line[pos] >= '0' && line[pos] <= '9')
        ++pos;
    if (pos == digits || pos - digits > 12) return false;
    std::string_view text = line.substr(start, pos - start);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
}

std::string line_error(int line, const std::string& what) {
    return "第 " + std::to_string(line) + " 行" + what;
}

} // namespace

std::vector<draw_entry> parse_draw_text(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<draw_entry> entries;
    const std::vector<std::string> lines = split_lines(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string_view line = lines[n];
        const int line_no = static_cast<int>(n) + 1;
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        std::size_t pos = 0;
        std::int64_t qs = 0, hm = 0;
        if (!read_integer(line, pos, qs))
            throw error(line_error(line_no, "格式错误：每行应以期数和开奖号码两个整数开头"));
        if (qs == 0) break; // a draw number 0 ends the list
        const std::size_t after_qs = pos;
        if (!read_integer(line, pos, hm) || !is_blank(line[after_qs]) ||
            (pos < line.size() && !is_blank(line[pos])))
            throw error(line_error(line_no, "格式错误：每行应以期数和开奖号码两个整数开头"));
        if (qs < 0 || qs > 2147483647)
            throw error(line_error(line_no, "期数 " + std::to_string(qs) + " 无效"));
        if (hm < 0 || hm > 999)
            throw error(line_error(line_no, "开奖号码 " + std::to_string(hm) + " 超出 000～999 的范围"));
        entries.push_back({static_cast<std::int32_t>(qs), static_cast<std::int32_t>(hm), line_no});
    }
    return entries;
}

std::size_t import_draws(draw_table& table, const std::vector<draw_entry>& entries, import_mode mode,
                         const lwr_settings& settings) {
    table_transaction transaction(table);
    if (mode == import_mode::replace) table.delete_all();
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
