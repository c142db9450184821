#include "source_readers.h"

#include "page_source.h"

#include "core/error.h"
#include "core/text_values.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace ternivo::shell {

namespace {

using json = nlohmann::json;

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

std::string_view without_bom(std::string_view page) {
    if (page.starts_with(utf8_bom)) page.remove_prefix(utf8_bom.size());
    return page;
}

/// Whether the answer is an HTML page: what a service's block page or error page is.
bool looks_like_html(std::string_view page) {
    const std::size_t first = page.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && page[first] == '<';
}

std::string in_quotes(std::string_view text) {
    return "“" + shortened(text) + "”";
}

std::string row_name(std::size_t index) {
    return "第 " + std::to_string(index) + " 条";
}

// --- JSON ---------------------------------------------------------------------------------------

/// Refuses JSON nested deeper than `json_depth_limit` or with more than `page_row_limit` objects
/// opened at `row_depth` (the entries of its list), in one pass over the text before it is parsed.
/// nlohmann's parser itself takes any depth, but later work on a deep value recurses; and its
/// callbacks, which could count while parsing, cost time growing with the square of a list's length.
void check_json_shape(std::string_view page, int row_depth) {
    int depth = 0;
    std::size_t rows = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const char c = page[i];
        if (c == '"') {
            // Strings hold no structure: skip to the closing quote, past escaped characters.
            for (++i; i < page.size() && page[i] != '"'; ++i)
                if (page[i] == '\\') ++i;
        } else if (c == '{' || c == '[') {
            if (c == '{' && depth == row_depth && ++rows > page_row_limit)
                throw error(too_many_rows_message());
            if (++depth > json_depth_limit)
                throw error("JSON 数据嵌套超过 " + std::to_string(json_depth_limit) + " 层，不是开奖数据");
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
}

/// The JSON answer, its shape checked first (`check_json_shape`).
json parse_json(std::string_view page, int row_depth) {
    page = without_bom(page);
    if (looks_like_html(page)) throw error("回答的是网页而不是 JSON 数据（多半是网站的拦截页面）");
    check_json_shape(page, row_depth);
    try {
        return json::parse(page.data(), page.data() + page.size());
    } catch (const json::parse_error& e) {
        throw error("回答不是有效的 JSON 数据（第 " + std::to_string(e.byte) + " 个字节处有误）");
    }
}

const json* field(const json& object, const char* name) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

/// The text of a string field; nothing when the field is missing or no string.
std::optional<std::string> text_field(const json& object, const char* name) {
    const json* f = field(object, name);
    if (!f || !f->is_string()) return std::nullopt;
    return f->get<std::string>();
}

std::optional<std::int64_t> count_field(const json& object, const char* name) {
    const json* f = field(object, name);
    if (f && f->is_number_integer()) return f->get<std::int64_t>();
    if (f && f->is_string())
        if (const auto n = parse_whole_number(f->get<std::string>())) return *n;
    return std::nullopt;
}

/// A list of the answer, refused when it is missing.
const json& list_field(const json& object, const char* name, std::string_view where) {
    const json* list = field(object, name);
    if (!list || !list->is_array()) throw error("回答中没有开奖数据列表（缺少“" + std::string(where) + "”）");
    return *list;
}

std::int32_t required_draw_number(const json& item, const char* name, std::size_t index) {
    const auto text = text_field(item, name);
    if (!text) throw error(row_name(index) + "没有期号（“" + std::string(name) + "”）");
    const auto qs = draw_number(*text);
    if (!qs) throw error(row_name(index) + "的期号" + in_quotes(*text) + "不是期号");
    return *qs;
}

/// The date of an entry: empty when the field is missing, refused when it holds no date.
std::string entry_date(const json& item, const char* name, std::int32_t qs) {
    const auto text = text_field(item, name);
    if (!text) return {};
    const auto date = leading_date(*text);
    if (!date) throw error("第 " + std::to_string(qs) + " 期的开奖日期" + in_quotes(*text) + "不是日期");
    return *date;
}

std::string lottery_of_cwl_name(std::string_view name) {
    if (name == "ssq") return "双色球";
    if (name == "qlc") return "七乐彩";
    if (name == "kl8") return "快乐8";
    return "另一种彩票（" + shortened(name) + "）";
}

/// 福彩3D's draw notices: {"state":0,"total":N,"result":[{"name":"3d","code":"2026154",
/// "date":"2026-06-13(六)","red":"3,7,7","blue":"",…}]}, newest first.
source_listing read_cwl(std::string_view page, std::int32_t first_usable) {
    const json answer = parse_json(page, 2);
    if (!answer.is_object()) throw error("回答不是开奖公告数据");
    if (const json* state = field(answer, "state"); state && !(state->is_number_integer() && *state == 0)) {
        const auto message = text_field(answer, "message");
        throw error("服务拒绝了查询（" +
                    (message ? shortened(*message) : "state " + shortened(state->dump())) + "）");
    }
    source_listing listing;
    listing.total = count_field(answer, "total");
    std::size_t index = 0;
    for (const json& item : list_field(answer, "result", "result")) {
        ++index;
        if (const auto name = text_field(item, "name"); name && *name != "3d")
            throw error("这是" + lottery_of_cwl_name(*name) + "的开奖数据，不是福彩3D的");
        const std::int32_t qs = required_draw_number(item, "code", index);
        const auto red = text_field(item, "red");
        if (!red) throw error("第 " + std::to_string(qs) + " 期没有开奖号码（“red”）");
        const auto hm = three_digits(*red);
        if (!hm)
            throw error("第 " + std::to_string(qs) + " 期的号码" + in_quotes(*red) +
                        "不是三个数字，不是福彩3D的开奖");
        if (const auto blue = text_field(item, "blue"); blue && !trim_blanks(*blue).empty())
            throw error("第 " + std::to_string(qs) + " 期有蓝球号码" + in_quotes(*blue) +
                        "，不是福彩3D的开奖");
        if (qs < first_usable) continue;
        listing.draws.push_back({qs, *hm, entry_date(item, "date", qs)});
    }
    return listing;
}

/// 排列三's history: {"success":true,"value":{"list":[{"lotteryDrawNum":"25200",
/// "lotteryDrawResult":"2 1 1","lotteryDrawTime":"2025-07-29",…}],"pages":P,"total":T}}, newest first.
source_listing read_sporttery(std::string_view page, std::int32_t first_usable) {
    const json answer = parse_json(page, 3);
    if (!answer.is_object()) throw error("回答不是开奖数据");
    if (const json* success = field(answer, "success"); success && *success != true) {
        const auto message = text_field(answer, "errorMessage");
        throw error("服务拒绝了查询（" + (message ? shortened(*message) : std::string("success 为 false")) +
                    "）");
    }
    const json* value = field(answer, "value");
    if (!value || !value->is_object()) throw error("回答中没有开奖数据列表（缺少“value”）");
    source_listing listing;
    listing.total = count_field(*value, "total");
    std::size_t index = 0;
    for (const json& item : list_field(*value, "list", "value.list")) {
        ++index;
        const std::int32_t qs = required_draw_number(item, "lotteryDrawNum", index);
        const auto result = text_field(item, "lotteryDrawResult");
        if (!result) throw error("第 " + std::to_string(qs) + " 期没有开奖号码（“lotteryDrawResult”）");
        const auto hm = three_digits(*result);
        if (!hm && digit_count(*result) == 5)
            throw error("第 " + std::to_string(qs) + " 期的号码" + in_quotes(*result) +
                        "有五个数字，是排列五的开奖，不是排列三的");
        if (!hm) throw error("第 " + std::to_string(qs) + " 期的号码" + in_quotes(*result) + "不是三个数字");
        if (qs < first_usable) continue;
        listing.draws.push_back({qs, *hm, entry_date(item, "lotteryDrawTime", qs)});
    }
    return listing;
}

// --- plain text ---------------------------------------------------------------------------------

std::vector<std::string_view> blank_separated(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos) break;
        const std::size_t end = line.find_first_of(" \t", at);
        fields.push_back(line.substr(at, end - at));
        if (end == std::string_view::npos) break;
        at = end;
    }
    return fields;
}

/// The number of a text line's digit fields: one field "377" (or "3,7,7"), or three fields of
/// one digit each.
std::optional<std::int32_t> line_digits(const std::vector<std::string_view>& fields) {
    if (const auto hm = three_digits(fields[2])) return hm;
    std::int32_t hm = 0;
    for (std::size_t i = 2; i < 5; ++i) {
        if (fields[i].size() != 1 || fields[i][0] < '0' || fields[i][0] > '9') return std::nullopt;
        hm = hm * 10 + (fields[i][0] - '0');
    }
    return hm;
}

/// A full history as text, oldest first, one draw a line: `期号 日期 百 十 个 …`.
source_listing read_text_history(std::string_view page, std::int32_t first_usable) {
    page = without_bom(page);
    if (looks_like_html(page)) throw error("回答的是网页而不是开奖数据文本（多半是网站的拦截页面）");
    source_listing listing;
    std::size_t line_no = 0;
    while (!page.empty()) {
        const std::size_t end = page.find_first_of("\r\n");
        const std::string_view line = page.substr(0, end);
        ++line_no;
        if (end == std::string_view::npos) {
            page = {};
        } else {
            const bool crlf = page[end] == '\r' && end + 1 < page.size() && page[end + 1] == '\n';
            page.remove_prefix(end + (crlf ? 2 : 1));
        }
        const std::vector<std::string_view> fields = blank_separated(line);
        if (fields.empty()) continue;
        const auto bad_line = [&] {
            return error("第 " + std::to_string(line_no) + " 行" + in_quotes(line) +
                         "不是“期号 日期 百 十 个”");
        };
        const auto qs = draw_number(fields[0]);
        if (!qs) throw bad_line();
        if (*qs < first_usable) continue;
        if (fields.size() < 3) throw bad_line();
        const auto date = leading_date(fields[1]);
        const auto hm = fields.size() >= 5 ? line_digits(fields) : three_digits(fields[2]);
        if (!date || fields[1].size() != date->size() || !hm) throw bad_line();
        if (listing.draws.size() == page_row_limit) throw error(too_many_rows_message());
        listing.draws.push_back({*qs, *hm, *date});
    }
    return listing;
}

// --- HTML table ---------------------------------------------------------------------------------

std::string ascii_lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

/// The text of a cell: its tags dropped, "&nbsp;" read as a blank, blanks at both ends removed.
std::string cell_text(std::string_view html) {
    std::string text;
    for (std::size_t i = 0; i < html.size(); ++i) {
        if (html[i] == '<') {
            const std::size_t close = html.find('>', i);
            if (close == std::string_view::npos) break;
            i = close;
        } else if (html.substr(i).starts_with("&nbsp;")) {
            text += ' ';
            i += 5;
        } else {
            text += html[i];
        }
    }
    return trim_blanks(text);
}

/// The HTML without its comments (a row may hold a cell commented out).
std::string without_comments(std::string_view html) {
    std::string out;
    out.reserve(html.size());
    while (true) {
        const std::size_t open = html.find("<!--");
        out += html.substr(0, open);
        if (open == std::string_view::npos) break;
        const std::size_t close = html.find("-->", open + 4);
        if (close == std::string_view::npos) break;
        html.remove_prefix(close + 3);
    }
    return out;
}

struct table_cell {
    std::string tag; ///< the opening tag, lower case
    std::string text;
};

/// The cells of one row (the HTML between `<tr …>` and `</tr>`); `lower` is the same text in lower case.
std::vector<table_cell> row_cells(std::string_view row, std::string_view lower) {
    std::vector<table_cell> cells;
    for (std::size_t at = lower.find("<td"); at != std::string_view::npos; at = lower.find("<td", at)) {
        const std::size_t tag_end = lower.find('>', at);
        if (tag_end == std::string_view::npos) break;
        std::size_t end = lower.find("</td", tag_end);
        if (end == std::string_view::npos) end = lower.size();
        cells.push_back({std::string(lower.substr(at, tag_end - at)),
                         cell_text(row.substr(tag_end + 1, end - tag_end - 1))});
        at = end;
    }
    return cells;
}

/// A history table (GB2312 HTML) whose rows read `<tr class="t_tr1">…<td>2018173</td>
/// <td class="cfont2">5 2 6</td>…`; the date is the cell that holds one.
source_listing read_history_table(std::string_view page, std::int32_t first_usable) {
    // The rows' marks are counted in the bytes before the page is decoded, so that a page of a
    // million rows is refused at once (the second byte of a GBK character can be a letter, so this
    // may count too many on a strange page, never too few).
    std::size_t marked = 0;
    for (std::size_t at = page.find("t_tr1"); at != std::string_view::npos; at = page.find("t_tr1", at + 5))
        if (++marked > page_row_limit) throw error(too_many_rows_message());
    const std::string text = without_comments(page_text(page));
    const std::string lower = ascii_lower(text);
    source_listing listing;
    std::size_t row_no = 0;
    for (std::size_t at = lower.find("<tr"); at != std::string::npos;) {
        const std::size_t tag_end = lower.find('>', at);
        if (tag_end == std::string::npos) break;
        const std::size_t next = lower.find("<tr", tag_end);
        if (lower.substr(at, tag_end - at).find("t_tr1") == std::string::npos) {
            at = next;
            continue;
        }
        std::size_t end = std::min(lower.find("</tr", tag_end), next);
        if (end == std::string::npos) end = lower.size();
        ++row_no;
        if (row_no > page_row_limit) throw error(too_many_rows_message());
        const std::string_view row = std::string_view(text).substr(tag_end + 1, end - tag_end - 1);
        const std::vector<table_cell> cells =
            row_cells(row, std::string_view(lower).substr(tag_end + 1, end - tag_end - 1));
        at = next;
        if (cells.empty()) throw error("表格第 " + std::to_string(row_no) + " 行没有单元格");
        const auto qs = draw_number(cells.front().text);
        if (!qs)
            throw error("表格第 " + std::to_string(row_no) + " 行的期号" + in_quotes(cells.front().text) +
                        "不是期号");
        const auto number = std::ranges::find_if(
            cells, [](const table_cell& c) { return c.tag.find("cfont2") != std::string::npos; });
        if (number == cells.end()) throw error("第 " + std::to_string(*qs) + " 期没有开奖号码");
        const auto hm = three_digits(number->text);
        if (!hm)
            throw error("第 " + std::to_string(*qs) + " 期的号码" + in_quotes(number->text) + "不是三个数字");
        std::string date;
        for (const table_cell& c : cells)
            if (const auto d = leading_date(c.text); d && d->size() == c.text.size()) {
                date = *d;
                break;
            }
        if (*qs < first_usable) continue;
        listing.draws.push_back({*qs, *hm, date});
    }
    return listing;
}

} // namespace

source_listing read_source_page(const draw_source& source, std::string_view page) {
    try {
        source_listing listing;
        switch (source.format) {
        case source_format::cwl:
            listing = read_cwl(page, source.first_usable_qs);
            break;
        case source_format::sporttery:
            listing = read_sporttery(page, source.first_usable_qs);
            break;
        case source_format::text_history:
            listing = read_text_history(page, source.first_usable_qs);
            break;
        case source_format::history_table:
            listing = read_history_table(page, source.first_usable_qs);
            break;
        case source_format::results_page:
            throw std::logic_error("the results page is read against the table");
        }
        check_listing(listing.draws);
        return listing;
    } catch (const error& e) {
        throw error(source.title + "：" + e.what());
    }
}

} // namespace ternivo::shell
