/*
 * Turns rows of cells into CSV text or an .xlsx workbook so that a spreadsheet shows each cell as
 * written. kind_of sorts a cell into a number, a code to be forced to text, or plain text;
 * written_kinds applies it row by row and column by column, and both writers use its result. CSV
 * writes codes as quoted formulas; the workbook is built with libxlsxwriter in the temporary
 * folder, with one cached format per style, and then copied over the chosen file.
 */
#include "spreadsheet.h"

#include "error.h"
#include "paths.h"
#include "text_codec.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <map>
#include <tuple>
#include <utility>

#include <unistd.h>

namespace ternivo {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

/// A decimal a spreadsheet keeps as written: no leading zero, at most 15 digits.
bool is_plain_number(std::string_view text) {
    // An optional leading minus, then a whole part of one digit or starting with a nonzero digit:
    // 007 and -01 fail, 0.5 and -12 pass.
    std::size_t i = !text.empty() && text.front() == '-' ? 1 : 0;
    const std::size_t start = i;
    while (i < text.size() && is_digit(text[i]))
        ++i;
    const std::size_t whole = i - start;
    if (whole == 0 || (whole > 1 && text[start] == '0')) return false;
    std::size_t digits = whole;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction_start = ++i;
        while (i < text.size() && is_digit(text[i]))
            ++i;
        // A dot must be followed by a digit, so 3. fails.
        if (i == fraction_start) return false;
        digits += i - fraction_start;
    }
    // The 15-digit cap counts whole and fraction digits together, what a double holds exactly: a
    // 16-digit number fails.
    return i == text.size() && digits <= 15;
}

/// Digits, optionally joined by separators a spreadsheet reads as times, dates or decimals.
bool is_digit_code(std::string_view text) {
    // A code must start with a digit, as 007, 12:30 or 1.2.3 do; any letter, as in 3D, makes the
    // text plain.
    if (text.empty() || !is_digit(text.front())) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return is_digit(c) || c == ':' || c == '-' || c == '/' || c == '.' || c == ' ';
    });
}

std::string in_quotes(std::string_view text) {
    std::string q = "\"";
    for (const char c : text) {
        // Each quote inside is doubled, the CSV escape: a"b becomes "a""b".
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

std::filesystem::path temporary_workbook_path() {
    // The process id and a per-process counter keep names apart between programs and between
    // calls, concurrent ones included.
    static std::atomic<int> counter{0};
    const auto name = "ternivo-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".xlsx";
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec) folder = ".";
    return folder / name;
}

/// The formats of the workbook, one per fill, ink and weight in use.
class format_cache {
  public:
    explicit format_cache(lxw_workbook* book) : m_book(book) {}

    lxw_format* get(const sheet_cell& cell, bool bold) {
        // A missing colour maps to a value above the 24-bit RGB range, so it never shares a key
        // with a real colour.
        const auto key = std::make_tuple(cell.fill.value_or(no_colour), cell.ink.value_or(no_colour), bold);
        if (const auto it = m_formats.find(key); it != m_formats.end()) return it->second;
        // Formats belong to the workbook and are freed when it closes, so the cache holds plain
        // pointers and must not outlive the book.
        lxw_format* f = workbook_add_format(m_book);
        if (cell.fill) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, *cell.fill);
        }
        if (cell.ink) format_set_font_color(f, *cell.ink);
        if (bold) format_set_bold(f);
        m_formats.emplace(key, f);
        return f;
    }

  private:
    static constexpr std::uint32_t no_colour = 0xFFFFFFFFu;
    lxw_workbook* m_book;
    std::map<std::tuple<std::uint32_t, std::uint32_t, bool>, lxw_format*> m_formats;
};

void check(lxw_error result) {
    if (result != LXW_NO_ERROR) throw error(std::string("无法生成Excel文件：") + lxw_strerror(result));
}

} // namespace

cell_kind kind_of(std::string_view text) {
    // The order matters: 12 is taken as a number before the code test, while 007 fails the number
    // test and becomes a code.
    if (is_plain_number(text)) return cell_kind::number;
    if (is_digit_code(text)) return cell_kind::code;
    if (text.empty()) return cell_kind::text;
    const char first = text.front();
    // A formula sign in front: a lone dash or a row of them stays a plain text.
    const bool dashes = text.find_first_not_of('-') == std::string_view::npos;
    // Text starting with =, +, @ or - would be read as a formula, so it is written as text: -abc
    // is a code, while - and --- stay plain.
    if (first == '=' || first == '+' || first == '@' || (first == '-' && !dashes)) return cell_kind::code;
    return cell_kind::text;
}

std::vector<std::vector<cell_kind>> written_kinds(const sheet_rows& rows) {
    std::vector<std::vector<cell_kind>> kinds(rows.size());
    std::vector<bool> digit_codes; // per column: whether a cell below the header is a code of digits
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const std::string& text = rows[r][c].text;
            kinds[r].push_back(r == 0 ? cell_kind::text : kind_of(text));
            if (digit_codes.size() <= c) digit_codes.resize(c + 1, false);
            if (r > 0 && kinds[r][c] == cell_kind::code && is_digit_code(text)) digit_codes[c] = true;
        }
    }
    for (std::size_t r = 1; r < rows.size(); ++r)
        for (std::size_t c = 0; c < kinds[r].size(); ++c)
            if (digit_codes[c] && kinds[r][c] == cell_kind::number) kinds[r][c] = cell_kind::code;
    return kinds;
}

std::string csv_field(std::string_view text) {
    return csv_field(text, kind_of(text));
}

std::string csv_field(std::string_view text, cell_kind kind) {
    // A code becomes a formula yielding the string: 007 is written as "=""007""".
    if (kind == cell_kind::code) return in_quotes("=" + in_quotes(text));
    // Other text is quoted only when it holds a comma, quote or line break.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    return in_quotes(text);
}

std::string csv_text(const sheet_rows& rows) {
    const auto kinds = written_kinds(rows);
    // A UTF-8 byte order mark starts the text, so a spreadsheet opening it reads it as UTF-8.
    std::string text = "\xEF\xBB\xBF";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (c > 0) text += ',';
            // The header keeps a formula sign from being read as a formula, as every row does.
            const cell_kind kind = r == 0 ? kind_of(rows[r][c].text) : kinds[r][c];
            text += csv_field(rows[r][c].text, kind);
        }
        text += "\r\n";
    }
    return text;
}

sheet_rows without_empty_columns(const sheet_rows& rows) {
    std::vector<bool> used;
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (used.size() <= c) used.resize(c + 1, false);
            // A column counts as used when any row has text in it; a column of only filled blanks
            // is dropped.
            if (!row[c].text.empty()) used[c] = true;
        }
    sheet_rows kept;
    for (const auto& row : rows) {
        auto& out = kept.emplace_back();
        for (std::size_t c = 0; c < row.size(); ++c)
            if (used[c]) out.push_back(row[c]);
    }
    return kept;
}

void write_xlsx(const std::filesystem::path& path, const sheet_rows& rows, std::string_view sheet_name) {
    // The workbook is made in the temporary folder and then written over the chosen file in one step,
    // so that a failure on the way leaves that file as it was.
    const std::filesystem::path scratch = temporary_workbook_path();
    struct remover {
        const std::filesystem::path& file;
        // Deletes the scratch file on every way out, a thrown error included, after its bytes have
        // been copied.
        ~remover() {
            std::error_code ec;
            std::filesystem::remove(file, ec);
        }
    } cleanup{scratch};
    {
        // The library takes file names in UTF-8 on every system.
        lxw_workbook* book = workbook_new(utf8_of(scratch).c_str());
        if (!book) throw error("无法生成Excel文件");
        // An empty sheet name becomes Sheet1.
        const std::string name(sheet_name.empty() ? std::string_view("Sheet1") : sheet_name);
        lxw_worksheet* sheet = workbook_add_worksheet(book, name.c_str());
        if (!sheet) {
            // The book is closed before throwing so that the library frees it.
            workbook_close(book);
            throw error("无法生成Excel文件");
        }
        format_cache formats(book);
        const auto kinds = written_kinds(rows);
        std::vector<std::size_t> widths;
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                const sheet_cell& cell = rows[r][c];
                const auto row = static_cast<lxw_row_t>(r);
                const auto column = static_cast<lxw_col_t>(c);
                // The header row is bold; equal styles share one cached format.
                lxw_format* format = formats.get(cell, r == 0);
                if (cell.text.empty()) {
                    // An empty cell is written only when filled, so a coloured blank keeps its
                    // colour.
                    if (cell.fill) worksheet_write_blank(sheet, row, column, format);
                } else if (kinds[r][c] == cell_kind::number) {
                    double value = 0;
                    // The number kind guarantees the text parses; from_chars reads it without
                    // regard to locale.
                    std::from_chars(cell.text.data(), cell.text.data() + cell.text.size(), value);
                    worksheet_write_number(sheet, row, column, value, format);
                } else {
                    worksheet_write_string(sheet, row, column, cell.text.c_str(), format);
                }
                if (widths.size() <= c) widths.resize(c + 1, 4);
                // Widths are counted in bytes of the UTF-8 text, starting at 4 per column.
                widths[c] = std::max(widths[c], cell.text.size());
            }
        for (std::size_t c = 0; c < widths.size(); ++c)
            worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 static_cast<double>(std::min<std::size_t>(widths[c], 40)) + 2, nullptr);
        // The first row, the header, stays in view while scrolling.
        if (!rows.empty()) worksheet_freeze_panes(sheet, 1, 0);
        // The workbook is written out at close, so failures to write show up here.
        check(workbook_close(book));
    }
    // The finished scratch file is read back and replaces the chosen file in one step; the remover
    // then deletes the scratch copy.
    write_file_atomically(path, read_file_bytes(scratch));
}

} // namespace ternivo
