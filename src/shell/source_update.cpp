#include "source_update.h"

#include "page_source.h"
#include "results_page.h"
#include "source_readers.h"

#include "core/draw_row.h"
#include "core/error.h"
#include "core/number_functions.h"

#include <algorithm>
#include <map>
#include <optional>

namespace ternivo::shell {

namespace {

/// Draws of one source by number, merged from its pages.
using draw_map = std::map<std::int32_t, source_draw>;

std::string qs_text(std::int32_t qs) {
    return std::to_string(qs);
}

/// Pads a range bound: 2026001, or 26001 in five digits.
std::string range_bound(int year, int in_year, int digits) {
    const int qs = (digits == 5 ? year % 100 : year) * 1000 + in_year;
    std::string text = std::to_string(qs);
    if (text.size() < static_cast<std::size_t>(digits))
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return text;
}

/// The page at `url`, a fetch failure named by the source.
std::string fetch_page(const draw_source& source, const std::string& url, const fetch_function& fetch) {
    try {
        return fetch(source_request_for(source, url));
    } catch (const error& e) {
        throw error(source.title + "：" + e.what());
    }
}

/// Adds a page's draws; returns how many were not listed before. A draw listed again with another
/// number (pages that moved while they were read) refuses the source.
std::size_t merge(draw_map& into, const draw_source& source, const std::vector<source_draw>& draws) {
    std::size_t fresh = 0;
    for (const source_draw& d : draws) {
        const auto [it, added] = into.try_emplace(d.qs, d);
        if (added) {
            ++fresh;
        } else if (it->second.hm != d.hm) {
            throw error(source.title + "：第 " + qs_text(d.qs) + " 期在两页中的号码不同（" +
                        pad3(it->second.hm) + " 和 " + pad3(d.hm) + "）");
        }
    }
    return fresh;
}

/// Pages numbered 1, 2, ... until one lists a draw at or before `reach` (0: to the end), the
/// service's total is reached, a page is empty or brings nothing new, or `page_limit`.
void read_numbered_pages(const draw_source& source, std::int32_t reach, const fetch_function& fetch,
                         draw_map& draws) {
    for (int n = 1; n <= page_limit; ++n) {
        const std::string url = with_query_value(source.address, "pageNo", std::to_string(n));
        const source_listing page = read_source_page(source, fetch_page(source, url, fetch));
        if (page.draws.empty() || merge(draws, source, page.draws) == 0) break;
        if (reach != 0 && page.draws.front().qs <= reach) break;
        if (page.total && static_cast<std::int64_t>(draws.size()) >= *page.total) break;
    }
}

/// One page a year, the newest year first, back to the year of `reach` (0: the first year drawn).
void read_year_pages(const draw_source& source, std::int32_t reach, int this_year,
                     const fetch_function& fetch, draw_map& draws) {
    const int last_year = reach != 0 ? reach / 1000 : first_draw_year;
    const int first_year = std::max(this_year, last_year);
    for (int year = first_year, pages = 0; year >= last_year && pages < page_limit; --year, ++pages) {
        const std::string url = with_query_value(
            with_query_value(source.address, "start", range_bound(year, 1, source.range_digits)), "end",
            range_bound(year, 366, source.range_digits));
        merge(draws, source, read_source_page(source, fetch_page(source, url, fetch)).draws);
    }
}

/// The results page, read against the table: the draws it lists that the table lacks. An entry it
/// cannot read refuses the whole page. Returns whether the page lists any entry.
bool read_results(const draw_source& source, std::span<const draw_row> table, const fetch_function& fetch,
                  draw_map& draws) {
    const std::string page = fetch_page(source, source.address, fetch);
    try {
        const results_reading reading = read_results_page(page, table);
        if (reading.stop_message) throw error(*reading.stop_message);
        for (const draw_entry& e : reading.draws)
            draws.try_emplace(e.qs, source_draw{e.qs, e.hm, {}});
        if (!draws.empty()) return true;
        // Every draw it lists is in the table already, or it lists none.
        const std::string text = page_text(page);
        const auto data = results_data_part(text);
        return data && find_results_entry(*data, 1);
    } catch (const error& e) {
        throw error(source.title + "：" + e.what());
    }
}

/// The draws a source lists, oldest first, reading as far back as `reach` (0: everything).
std::vector<source_draw> read_source(const draw_source& source, std::int32_t reach,
                                     std::span<const draw_row> table, const fetch_function& fetch,
                                     const update_options& options) {
    draw_map draws;
    bool listed_held_draws_only = false;
    switch (source.paging) {
    case source_paging::page_numbers:
        read_numbered_pages(source, reach, fetch, draws);
        break;
    case source_paging::year_ranges:
        read_year_pages(source, reach, static_cast<int>(options.today.year()), fetch, draws);
        break;
    case source_paging::whole_file:
        merge(draws, source, read_source_page(source, fetch_page(source, source.address, fetch)).draws);
        break;
    case source_paging::single_page:
        listed_held_draws_only = read_results(source, table, fetch, draws) && draws.empty();
        break;
    }
    if (draws.empty() && !listed_held_draws_only) throw error(source.title + "：没有列出任何开奖数据");
    std::vector<source_draw> listed;
    listed.reserve(draws.size());
    for (auto& [qs, d] : draws)
        listed.push_back(std::move(d));
    if (source.paging != source_paging::single_page) {
        try {
            check_no_year_skipped(listed);
        } catch (const error& e) {
            throw error(source.title + "：" + e.what());
        }
    }
    return listed;
}

/// The table's newest real draws (not the prediction row), oldest first, at most `count`.
std::vector<source_draw> newest_table_draws(std::span<const draw_row> table, std::size_t count) {
    std::vector<source_draw> draws;
    for (std::size_t i = table.size(); i-- > 0 && draws.size() < count;) {
        const draw_row& row = table[i];
        if (!is_reserved_qs(row.qs())) draws.push_back({row.qs(), row.hm(), {}});
    }
    std::ranges::reverse(draws);
    return draws;
}

/// A number of a draw as one side of a comparison knows it.
struct known_number {
    std::int32_t hm;
    std::string holder;  ///< the source's title, or "数据表"
    bool to_add = false; ///< one of the draws to add, not one of the table's
};

/// A source's title in running text: set off by blanks where it meets Chinese with Latin letters or
/// digits ("与 17500 核对一致", "已从中国福彩网添加").
std::string in_text(const std::string& title) {
    const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    if (title.empty()) return title;
    return (ascii(title.front()) ? " " : "") + title + (ascii(title.back()) ? " " : "");
}

/// A source's title at the start of a clause (after a comma or a bracket): set off at its end only.
std::string clause_start(const std::string& title) {
    const std::string spaced = in_text(title);
    return spaced.starts_with(' ') ? spaced.substr(1) : spaced;
}

std::string disagreement(std::int32_t qs, const known_number& a, const std::string& b_title,
                         std::int32_t b_hm) {
    return "第 " + qs_text(qs) + " 期的号码不一致：" + a.holder + " 为 " + pad3(a.hm) + "，" + b_title +
           " 为 " + pad3(b_hm) + "；没有添加任何开奖数据";
}

std::string range_text(const std::vector<source_draw>& draws) {
    const std::string first = qs_text(draws.front().qs);
    return draws.size() == 1 ? first : first + "–" + qs_text(draws.back().qs);
}

std::string with_lines(std::string first, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        first += "\n" + line;
    return first;
}

/// The first source from `from` on that has an address and answers, with the draws it lists back to
/// `reach`; the others' failures are added to `failures`, one line each.
struct answering_source {
    std::size_t index;
    std::vector<source_draw> draws;
};
std::optional<answering_source> first_answer(const std::vector<draw_source>& sources, std::size_t from,
                                             std::int32_t reach, std::span<const draw_row> table,
                                             const fetch_function& fetch, const update_options& options,
                                             std::vector<std::string>& failures) {
    for (std::size_t i = from; i < sources.size(); ++i) {
        if (sources[i].address.empty()) continue;
        try {
            return answering_source{i, read_source(sources[i], reach, table, fetch, options)};
        } catch (const error& e) {
            failures.push_back(e.what());
        }
    }
    return std::nullopt;
}

/// The message of the first of `draws` that `compared` knows with another number.
std::optional<std::string> first_disagreement(const std::map<std::int32_t, known_number>& compared,
                                              const std::vector<source_draw>& draws,
                                              const std::string& title) {
    for (const source_draw& d : draws)
        if (const auto it = compared.find(d.qs); it != compared.end() && it->second.hm != d.hm)
            return disagreement(d.qs, it->second, title, d.hm);
    return std::nullopt;
}

/// How the draws to add were checked: `agreed` of the `count` listed alike by the source `title`.
std::string check_note(std::size_t agreed, std::size_t count, const std::string& title) {
    if (agreed == count) return "，与" + in_text(title) + "核对一致";
    if (agreed > 0)
        return "，其中 " + std::to_string(agreed) + " 期与" + in_text(title) + "核对一致（" +
               clause_start(title) + "没有列出其余 " + std::to_string(count - agreed) + " 期）";
    return "，" + clause_start(title) + "还没有列出这些开奖，未能核对";
}

} // namespace

std::vector<draw_entry> entries_to_import(const update_result& result) {
    std::vector<draw_entry> entries;
    entries.reserve(result.draws.size());
    for (const source_draw& d : result.draws)
        entries.push_back(
            {d.qs, d.hm, static_cast<int>(entries.size()) + 1, parse_date_text(d.date).value_or(0)});
    return entries;
}

update_result run_source_update(game g, const std::vector<draw_source>& sources, const draw_table& table,
                                const fetch_function& fetch, const update_options& options) {
    return run_source_update(g, sources, table.rows(), fetch, options);
}

update_result run_source_update(game g, const std::vector<draw_source>& sources,
                                std::span<const draw_row> table, const fetch_function& fetch,
                                const update_options& options) {
    update_result out;
    const std::vector<source_draw> table_newest = newest_table_draws(table, checked_table_draws);
    const std::int32_t newest = table_newest.empty() ? 0 : table_newest.back().qs;
    const auto refuse = [&](const std::string& why) {
        out.result = update_result::outcome::refused;
        out.draws.clear();
        out.message = with_lines(why, out.failures);
        return out;
    };

    const auto main = first_answer(sources, 0, newest, table, fetch, options, out.failures);
    if (!main) {
        out.result = update_result::outcome::failed;
        const std::string head =
            "无法在线更新" + std::string(game_name(g)) + "的开奖数据" +
            (out.failures.empty() ? "：没有设置任何开奖数据来源的网址" : "，每个来源都没有成功：");
        out.message =
            with_lines(head, out.failures) +
            "\n可以从别处取得开奖数据文件（每行“期号 号码”，或带表头的表格），用“数据更新”的“记事本追加导入”"
            "导入（命令行：ternivo-cli import 文件）。";
        return out;
    }
    const draw_source& source = sources[main->index];
    out.source = source.name;

    // The draws compared with other sources: the table's newest, and the draws to add. The source
    // must agree with the table on the draws they both hold.
    std::map<std::int32_t, known_number> compared;
    for (const source_draw& d : table_newest)
        compared.try_emplace(d.qs, known_number{d.hm, "数据表"});
    if (const auto why = first_disagreement(compared, main->draws, source.title)) return refuse(*why);
    for (const source_draw& d : main->draws)
        if (source.paging == source_paging::single_page || d.qs > newest) {
            out.draws.push_back(d);
            compared.try_emplace(d.qs, known_number{d.hm, source.title, true});
        }
    if (out.draws.empty()) {
        out.result = update_result::outcome::up_to_date;
        out.message = with_lines(clause_start(source.title) + "没有新的开奖数据" +
                                     (newest != 0 ? "（数据截至 " + qs_text(newest) + "）" : std::string()),
                                 out.failures);
        return out;
    }

    std::string checked = "，未与其他来源核对";
    if (options.cross_check) {
        checked = "，未能与第二个来源核对";
        const std::int32_t oldest_compared = compared.begin()->first;
        if (const auto check = first_answer(sources, main->index + 1, oldest_compared, table, fetch, options,
                                            out.failures)) {
            const draw_source& other = sources[check->index];
            if (const auto why = first_disagreement(compared, check->draws, other.title)) return refuse(*why);
            const auto agreed = std::ranges::count_if(check->draws, [&](const source_draw& d) {
                const auto it = compared.find(d.qs);
                return it != compared.end() && it->second.to_add;
            });
            out.checked_with = other.name;
            checked = check_note(static_cast<std::size_t>(agreed), out.draws.size(), other.title);
        }
    }
    out.result = update_result::outcome::added;
    out.message = with_lines("已从" + in_text(source.title) + "添加 " + std::to_string(out.draws.size()) +
                                 " 期（" + range_text(out.draws) + "）" + checked,
                             out.failures);
    return out;
}

} // namespace ternivo::shell
