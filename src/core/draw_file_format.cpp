/*
 * Reads a draw list from text: one entry per data line, holding the draw number, the drawn number
 * 0 to 999, the line it came from and a date or 0. draw_text_parser takes bytes in chunks of any
 * size through feed, cuts them into lines at \r, \n or \r\n even when a pair is split between
 * calls, decodes each line as ASCII, UTF-8 or GBK, and lets the first non-blank line choose the
 * format: a header row, fields with three lone digits, blank-separated draw text, or two separated
 * fields. A draw number 0 in draw text ends reading, and the non-blank lines after it are only
 * counted. finish reads a last line without a break and returns entries, format and counts.
 */
#include "draw_file_format.h"

#include "draw_row.h"
#include "error.h"
#include "text_codec.h"
#include "text_values.h"

#include <algorithm>
#include <charconv>
#include <span>

namespace ternivo {

namespace {

// The UTF-8 byte order mark, removed from the first line and from header names.
constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool all_digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), is_digit);
}

std::string at_line(int line, std::string_view what) {
    return "第 " + std::to_string(line) + " 行" + std::string(what);
}

error too_long(int line) {
    return error(at_line(line, "过长（超过 64 KiB），不是开奖数据"));
}

/// Reads a run of decimal digits at `pos`, skipping blanks before it; gives the text read (empty
/// when no digit follows). A sign is no part of a draw file's numbers.
std::string_view read_digits(std::string_view line, std::size_t& pos) {
    // Blanks before the digits are skipped, but pos ends just after the last digit so the caller
    // can check what follows: "2004001 912" gives "2004001" with pos 7, then "912".
    while (pos < line.size() && is_blank(line[pos]))
        ++pos;
    const std::size_t start = pos;
    while (pos < line.size() && is_digit(line[pos]))
        ++pos;
    return line.substr(start, pos - start);
}

/// The value of a run of digits; nothing when it does not fit in 64 bits.
std::optional<std::int64_t> value_of_integer(std::string_view text) {
    std::int64_t value = 0;
    // from_chars fails on an empty text and on a value that overflows 64 bits.
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) return std::nullopt;
    return value;
}

/// Whether `rest` (what follows a drawn number) starts with a single digit standing alone: the
/// line then has the number's digits written apart ("9 1 2", "9 1-2", "0 7,0").
bool starts_with_lone_digit(std::string_view rest) {
    std::size_t pos = 0;
    while (pos < rest.size() && is_blank(rest[pos]))
        ++pos;
    // " 1 2" and " 1" give true; " 12" gives false.
    return pos < rest.size() && is_digit(rest[pos]) && (pos + 1 == rest.size() || !is_digit(rest[pos + 1]));
}

/// A field without the blanks around it, its quotes, and the `="…"` a spreadsheet export puts
/// around codes to keep their leading zeros.
std::string_view bare_field(std::string_view field) {
    const auto trim = [](std::string_view& s) {
        while (!s.empty() && is_blank(s.front()))
            s.remove_prefix(1);
        while (!s.empty() && is_blank(s.back()))
            s.remove_suffix(1);
    };
    trim(field);
    // `="007"` gives 007 and `"912"` gives 912; the size test keeps a bare `="` of two characters
    // from being cut with a negative length.
    if (field.starts_with("=\"") && field.ends_with('"') && field.size() >= 3)
        field = field.substr(2, field.size() - 3);
    else if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        field = field.substr(1, field.size() - 2);
    // Trimmed again so blanks inside the quotes go too: `" 912 "` gives 912.
    trim(field);
    return field;
}

/// The fields of a row up to its last non-empty one: spreadsheets leave trailing cells empty.
std::size_t filled_field_count(const std::vector<std::string>& fields) {
    std::size_t n = fields.size();
    // Fields "qs", "hm", "", "" count as 2.
    while (n > 0 && bare_field(fields[n - 1]).empty())
        --n;
    return n;
}

/// Splits a line into fields: at runs of blanks, or at `separator` outside double quotes (a quoted
/// field may hold the separator; "" inside quotes is one quote).
std::vector<std::string> split_fields(std::string_view line, char separator) {
    std::vector<std::string> fields;
    // Blank-separated text has no quoting and never yields empty fields.
    if (separator == ' ') {
        std::size_t pos = 0;
        while (true) {
            while (pos < line.size() && is_blank(line[pos]))
                ++pos;
            if (pos == line.size()) break;
            const std::size_t start = pos;
            while (pos < line.size() && !is_blank(line[pos]))
                ++pos;
            fields.emplace_back(line.substr(start, pos - start));
        }
        return fields;
    }
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            // Quote characters stay in the field text; only bare_field later strips the outer
            // pair.
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                field += "\"\"";
                ++i;
            } else {
                quoted = !quoted;
                field += c;
            }
        } else if (c == separator && !quoted) {
            fields.push_back(std::move(field));
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field is always added, so n separators give n + 1 fields and a trailing separator
    // an empty last field.
    fields.push_back(std::move(field));
    return fields;
}

char separator_of(std::string_view line) {
    // The first kind found in this order wins: a line with both tabs and commas splits at tabs.
    for (const char c : {'\t', ',', ';'})
        if (line.find(c) != std::string_view::npos) return c;
    return ' ';
}

std::string header_name(std::string_view field) {
    std::string name(bare_field(field));
    if (name.starts_with(utf8_bom)) name.erase(0, utf8_bom.size());
    // Only ASCII letters are lowered, so "Issue" matches issue and Chinese names compare as
    // written.
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}

bool is_one_of(const std::string& name, std::span<const std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

constexpr std::string_view issue_names[] = {"期号", "期数", "开奖期号", "issue", "qs"};
constexpr std::string_view number_names[] = {"开奖号码", "号码", "中奖号码", "draw", "hm"};
constexpr std::string_view date_names[] = {"开奖日期", "日期", "date"};
// Both recognised names of each digit position, hundreds first.
constexpr std::string_view digit_names[3][2] = {{"百位", "bai"}, {"十位", "shi"}, {"个位", "ge"}};

/// A single digit field: its value, or nothing.
std::optional<int> single_digit(std::string_view field) {
    field = bare_field(field);
    // Exactly one character: "07" is not a single digit.
    if (field.size() != 1 || !is_digit(field[0])) return std::nullopt;
    return field[0] - '0';
}

/// The drawn number of a field: one to three digits ("912", "70" when a spreadsheet dropped the
/// zero), or three single digits apart ("9 1 2", "9,1,2", "9-1-2").
std::optional<int> number_of_field(std::string_view field) {
    field = bare_field(field);
    // One to three digits pass as they are, so "70" is read as 070; from_chars cannot overflow
    // here.
    if (all_digits(field) && field.size() <= 3) {
        int value = 0;
        std::from_chars(field.data(), field.data() + field.size(), value);
        return value;
    }
    int value = 0;
    int digits = 0;
    bool after_digit = false;
    // Otherwise exactly three single digits each followed by one separator character: "9-1-2"
    // gives 912, while "91 2", "9--1-2" and "9,1,2," give nothing.
    for (const char c : field) {
        if (is_digit(c)) {
            if (after_digit || ++digits > 3) return std::nullopt;
            value = value * 10 + (c - '0');
            after_digit = true;
        } else if (c == ' ' || c == ',' || c == '|' || c == '-' || c == '/') {
            if (!after_digit) return std::nullopt;
            after_digit = false;
        } else {
            return std::nullopt;
        }
    }
    if (digits != 3 || !after_digit) return std::nullopt;
    return value;
}

std::string separator_name(char separator) {
    switch (separator) {
    case ',':
        return "逗号分隔";
    case '\t':
        return "制表符分隔";
    case ';':
        return "分号分隔";
    default:
        return "空格分隔";
    }
}

} // namespace

// The text shown in format messages: with a header, digit columns and commas it is 带表头的表格，期号 百位 十位
// 个位（逗号分隔）.
std::string draw_file_format::description() const {
    std::string text;
    if (layout == kind::separate_digits || digit_fields)
        text = "期号 百位 十位 个位";
    else
        text = "期号 开奖号码";
    if (date_field) text += " 开奖日期";
    if (header) text = "带表头的表格，" + text;
    text += "（" + separator_name(separator) + "）";
    if (issue_width == 5) text += "，五位期号";
    return text;
}

std::string draw_text_parser::decoded(std::string_view line) {
    // ASCII lines need no decoding and leave the encoding undecided.
    if (is_ascii(line)) return std::string(line);
    // The first non-ASCII line fixes the encoding for the whole file: UTF-8 when valid as such,
    // otherwise GBK; later lines must then match it.
    if (m_encoding == encoding::unknown) m_encoding = is_valid_utf8(line) ? encoding::utf8 : encoding::gbk;
    if (m_encoding == encoding::utf8) {
        if (!is_valid_utf8(line)) throw error(at_line(m_line_no, "的文字不是有效的 UTF-8 编码"));
        return std::string(line);
    }
    try {
        return gbk_to_utf8(line);
    } catch (const error&) {
        throw error(at_line(m_line_no, "的文字不是有效的 GBK 编码"));
    }
}

void draw_text_parser::count_unread(std::string_view bytes) {
    for (const char c : bytes) {
        // A \r\n pair counts once, since the empty stretch between them holds no text.
        if (c == '\r' || c == '\n') {
            if (m_unread_has_text) ++m_unread_lines;
            m_unread_has_text = false;
        } else if (!is_blank(c)) {
            m_unread_has_text = true;
        }
    }
}

void draw_text_parser::feed(std::string_view bytes) {
    // After the end marker bytes are only counted, never parsed.
    if (m_ended) {
        count_unread(bytes);
        return;
    }
    std::size_t pos = 0;
    // A \r ended the previous chunk, so a leading \n here finishes the same break; taking it as an
    // empty line would shift every later line number.
    if (m_after_cr && !bytes.empty() && bytes.front() == '\n') pos = 1;
    m_after_cr = false;
    while (pos < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            m_partial.append(bytes.substr(pos));
            // Checked as the pending piece grows, so a long text without breaks fails early; the
            // number reported is that of the line being built.
            if (m_partial.size() > draw_line_limit) throw too_long(m_line_no + 1);
            return;
        }
        // With nothing pending the line is passed as a view, without a copy.
        if (m_partial.empty()) {
            take_line(bytes.substr(pos, end - pos));
        } else {
            m_partial.append(bytes.substr(pos, end - pos));
            take_line(m_partial);
            m_partial.clear();
        }
        pos = end + 1;
        // \r\n is one break; a lone \r also ends a line.
        if (bytes[end] == '\r') {
            if (pos < bytes.size() && bytes[pos] == '\n')
                ++pos;
            else if (pos == bytes.size())
                m_after_cr = true;
        }
        // The end marker can come mid-chunk; the rest of the chunk is only counted.
        if (m_ended) {
            count_unread(bytes.substr(pos));
            return;
        }
    }
}

draw_file_contents draw_text_parser::finish() {
    if (!m_ended && !m_partial.empty()) take_line(m_partial);
    m_partial.clear();
    // A last unread line without a break counts too.
    if (m_unread_has_text) ++m_unread_lines;
    m_unread_has_text = false;
    draw_file_contents contents;
    // With no line read, a default format is reported.
    contents.format = m_format.value_or(draw_file_format{});
    contents.dated = m_any_date;
    contents.entries = std::move(m_entries);
    contents.end_line = m_end_line;
    contents.unread_lines = m_unread_lines;
    return contents;
}

std::string draw_file_contents::unread_note() const {
    if (unread_lines == 0) return {};
    return at_line(end_line, "的期号 0 结束了开奖数据，其后 " + std::to_string(unread_lines) + " 行没有读入");
}

void draw_text_parser::take_line(std::string_view raw) {
    ++m_line_no;
    if (raw.size() > draw_line_limit) throw too_long(m_line_no);
    // A BOM fixes UTF-8 before any non-ASCII character is seen.
    if (m_line_no == 1 && raw.starts_with(utf8_bom)) {
        raw.remove_prefix(utf8_bom.size());
        m_encoding = encoding::utf8;
    }
    const std::string line = decoded(raw);
    // Blank lines are skipped only after numbering, so messages keep the file's line numbers.
    if (line.find_first_not_of(" \t") == std::string::npos) return;
    // A header line is consumed by choose_format; any other first line is both the sample and a
    // data line.
    if (!m_format && choose_format(line)) return;
    if (m_format->layout == draw_file_format::kind::draw_text)
        read_draw_text_line(line);
    else
        read_field_line(split_fields(line, m_format->separator));
}

bool draw_text_parser::choose_format(std::string_view line) {
    draw_file_format format;
    format.separator = separator_of(line);
    const std::vector<std::string> fields = split_fields(line, format.separator);

    std::optional<int> issue, number;
    std::array<std::optional<int>, 3> digits;
    bool named = false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string name = header_name(fields[i]);
        const int at = static_cast<int>(i);
        // The first column with each name is kept; a date name alone does not make the line a
        // header.
        if (is_one_of(name, issue_names)) {
            if (!issue) issue = at;
            named = true;
        } else if (is_one_of(name, number_names)) {
            if (!number) number = at;
            named = true;
        } else if (is_one_of(name, date_names)) {
            if (!format.date_field) format.date_field = at;
        }
        for (std::size_t d = 0; d < 3; ++d)
            if (is_one_of(name, digit_names[d])) {
                if (!digits[d]) digits[d] = at;
                named = true;
            }
    }
    if (named) {
        const bool all_digit_fields = digits[0] && digits[1] && digits[2];
        if (!issue) throw error(at_line(m_line_no, "的表头中没有期号列（期号、期数或 issue）"));
        // A header needs an issue column and either a number column or all three digit columns;
        // with both, the number column is used.
        if (!number && !all_digit_fields)
            throw error(at_line(
                m_line_no, "的表头中没有开奖号码列（开奖号码、号码、中奖号码、draw，或百位、十位、个位）"));
        format.layout = draw_file_format::kind::columns;
        format.header = true;
        // Later rows may have fewer filled fields than this, never more.
        m_field_count = filled_field_count(fields);
        format.qs_field = *issue;
        if (number)
            format.hm_field = *number;
        else
            format.digit_fields = std::array<int, 3>{*digits[0], *digits[1], *digits[2]};
        m_format = format;
        return true;
    }

    // Fields 1 to 3 single digits and a fifth field, if any, not one, such as "2004001 9 1 2" or
    // "2004001,9,1,2,2004-10-18".
    if (fields.size() >= 4 && single_digit(fields[1]) && single_digit(fields[2]) && single_digit(fields[3]) &&
        (fields.size() == 4 || !single_digit(fields[4]))) {
        format.layout = draw_file_format::kind::separate_digits;
        format.digit_fields = std::array<int, 3>{1, 2, 3};
        m_field_count = fields.size();
    } else if (format.separator == ' ') {
        // Any other blank-separated line is draw text, read anew on each line with read_digits.
        format.layout = draw_file_format::kind::draw_text;
    } else if (fields.size() == 2) {
        // Two separated fields use the format's default column positions.
        format.layout = draw_file_format::kind::columns;
        m_field_count = 2;
    } else {
        throw error(at_line(m_line_no, "的格式无法识别：每行应为“期号 开奖号码”或“期号 百位 十位 个位”，"
                                       "表格应有期号和开奖号码（或百位、十位、个位）的表头"));
    }
    m_format = format;
    // False so the sample line is also read as data.
    return false;
}

void draw_text_parser::throw_format_mismatch() const {
    throw error(at_line(m_line_no, "与文件的格式不符（" + m_format->description() + "）"));
}

std::int32_t draw_text_parser::issue_of(std::string_view text) {
    const std::string_view digits = text;
    if (!m_width_chosen) {
        m_width_chosen = true;
        // The first issue fixes the width: 5 or 7 digits are enforced on later lines, any other
        // length turns the check off as 0.
        m_format->issue_width =
            digits.size() == 5 || digits.size() == 7 ? static_cast<int>(digits.size()) : 0;
    } else if (m_format->issue_width != 0 &&
               digits.size() != static_cast<std::size_t>(m_format->issue_width)) {
        throw error(at_line(m_line_no, "的期号 " + shortened(text) + " 与前面各行的位数不同（应为 " +
                                           std::to_string(m_format->issue_width) + " 位）"));
    }
    const auto value = value_of_integer(text);
    // 1 to 2147483647, so the value fits in 32 bits.
    if (!value || *value <= 0 || *value > 2147483647)
        throw error(at_line(m_line_no, "期数 " + shortened(text) + " 无效"));
    std::int64_t qs = *value;
    // The sum for 04001 is 4001 + 2000000 = 2004001.
    if (m_format->issue_width == 5) qs += 2000000; // 04001 -> 2004001
    if (is_reserved_qs(qs)) throw error(at_line(m_line_no, "：" + reserved_qs_message()));
    return static_cast<std::int32_t>(qs);
}

void draw_text_parser::read_draw_text_line(std::string_view line) {
    const auto format_error = [&] {
        return error(at_line(m_line_no, "格式错误：每行应以期数和开奖号码两个整数开头"));
    };
    std::size_t pos = 0;
    const std::string_view qs_text = read_digits(line, pos);
    if (qs_text.empty()) throw format_error();
    const std::size_t after_qs = pos;
    const std::string_view hm_text = read_digits(line, pos);
    // The number must follow a blank and end at a blank or at the end of the line: "2004001
    // 912abc" is refused.
    if (hm_text.empty() || !is_blank(line[after_qs]) || (pos < line.size() && !is_blank(line[pos])))
        throw format_error();
    // Tested before any other check, so "0 0" or "000 5" ends the list.
    if (value_of_integer(qs_text) == 0) { // a draw number 0 ends the list
        m_ended = true;
        m_end_line = m_line_no;
        return;
    }
    // A drawn number of fewer than three digits followed by a lone digit is a number written
    // apart, which this file's format does not have: taking its first digit would store another
    // number.
    if (hm_text.size() < 3 && starts_with_lone_digit(line.substr(pos))) throw_format_mismatch();
    const std::int32_t qs = issue_of(qs_text);
    // Leading zeros count: "1234" and "0912" are both refused.
    if (hm_text.size() > 3)
        throw error(at_line(m_line_no, "开奖号码 " + shortened(hm_text) + " 超出 000～999 的范围"));
    const auto hm = value_of_integer(hm_text);
    m_entries.push_back({qs, static_cast<std::int32_t>(*hm), m_line_no, date_after(line.substr(pos))});
}

std::int32_t draw_text_parser::date_after(std::string_view rest) {
    std::size_t pos = 0;
    while (pos < rest.size() && is_blank(rest[pos]))
        ++pos;
    rest.remove_prefix(pos);
    // Only an item that starts like a date is one; anything else after the number stays ignored.
    if (!looks_like_date(rest)) return 0;
    // The date is the item up to the next blank.
    return date_of(rest.substr(0, rest.find_first_of(" \t")));
}

std::int32_t draw_text_parser::date_of(std::string_view text) {
    if (const auto date = parse_date_text(text)) {
        m_any_date = true;
        return *date;
    }
    throw error(at_line(m_line_no, "的开奖日期 " + shortened(text) + " 无效（应为 2004-10-18 这样的日期）"));
}

void draw_text_parser::read_field_line(const std::vector<std::string>& fields) {
    const draw_file_format& format = *m_format;
    // A row of empty cells is skipped without a field count check.
    if (std::all_of(fields.begin(), fields.end(), [](const std::string& f) { return bare_field(f).empty(); }))
        return; // a row of empty cells, as spreadsheets leave at the end
    if (format.header) {
        const std::size_t filled = filled_field_count(fields);
        if (filled > m_field_count)
            throw error(at_line(m_line_no, "有 " + std::to_string(filled) + " 个字段，多于表头的 " +
                                               std::to_string(m_field_count) + " 个（" +
                                               format.description() + "）"));
    } else if (m_field_count != 0 && fields.size() != m_field_count) {
        throw_format_mismatch();
    }
    int needed = std::max(format.qs_field, format.hm_field);
    if (format.digit_fields)
        for (const int d : *format.digit_fields)
            needed = std::max(needed, d);
    // Each column the format uses must exist on this row.
    if (fields.size() <= static_cast<std::size_t>(needed)) throw_format_mismatch();

    const std::string_view qs_text = bare_field(fields[static_cast<std::size_t>(format.qs_field)]);
    // A sign, a decimal point or an empty issue fails here.
    if (!all_digits(qs_text)) throw_format_mismatch();
    const std::int32_t qs = issue_of(qs_text);
    int hm = 0;
    if (format.digit_fields) {
        for (const int d : *format.digit_fields) {
            const auto digit = single_digit(fields[static_cast<std::size_t>(d)]);
            if (!digit)
                throw error(at_line(m_line_no,
                                    "的数字 " + shortened(bare_field(fields[static_cast<std::size_t>(d)])) +
                                        " 不是一位数"));
            // Digits combine hundreds first: 9, 1, 2 give 912.
            hm = hm * 10 + *digit;
        }
    } else {
        const std::string& field = fields[static_cast<std::size_t>(format.hm_field)];
        const auto number = number_of_field(field);
        if (!number) throw error(at_line(m_line_no, "开奖号码 " + shortened(bare_field(field)) + " 无效"));
        hm = *number;
    }
    std::int32_t date = 0;
    // A row too short for the date column, or with it empty, keeps date 0.
    if (format.date_field && static_cast<std::size_t>(*format.date_field) < fields.size()) {
        const std::string_view text = bare_field(fields[static_cast<std::size_t>(*format.date_field)]);
        if (!text.empty()) date = date_of(text);
    }
    m_entries.push_back({qs, hm, m_line_no, date});
}

draw_file_contents read_draw_text(std::string_view text) {
    draw_text_parser parser;
    // The whole text as a single chunk, then finish reads a last line without a break.
    parser.feed(text);
    return parser.finish();
}

} // namespace ternivo
