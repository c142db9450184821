#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo {

/// One draw read from a draw file, with the line it came from.
struct draw_entry {
    std::int32_t qs;
    std::int32_t hm;
    int line;
    std::int32_t date = 0; ///< yyyymmdd; 0 when the file gives none
};

/// How the lines of a draw file are laid out. It is chosen from the file's first data line (and its
/// header row, when there is one); every later line must follow it.
struct draw_file_format {
    enum class kind {
        draw_text,       ///< `qs hm`: two integers, the rest of a line ignored; `0` ends the list
        separate_digits, ///< `qs b s g` without a header: the three digits apart
        columns,         ///< fields: the draw number and the number, or the number's three digits
    };
    kind layout = kind::draw_text;
    /// A header row named the fields (`columns` only; without one the fields are `qs,hm`).
    bool header = false;
    /// The separator of the fields: ' ' for blanks, or ',', '\t', ';'.
    char separator = ' ';
    /// Field positions (0 = first): the draw number, and either the number or its three digits.
    int qs_field = 0;
    int hm_field = 1;
    std::optional<std::array<int, 3>> digit_fields;
    /// The field of the draw's date (a header column 开奖日期, 日期 or date), when there is one.
    /// `draw_text` lines may carry the date as their third item (`2004001 070 2004-10-18`).
    std::optional<int> date_field;
    /// The width of the draw numbers when the first one has 5 or 7 digits: every line must then
    /// have it, and five-digit numbers (`04001`) are widened by the century (`2004001`); 0 = any.
    int issue_width = 0;

    /// The format in words, for the import preview ("期号 开奖号码（空格分隔）").
    std::string description() const;
};

/// What a draw file holds: its format and its draws in file order.
struct draw_file_contents {
    draw_file_format format;
    std::vector<draw_entry> entries;
    /// Whether any draw came with its date.
    bool dated = false;
    /// The line whose draw number 0 ended the list (0 when the file ran to its end), and the
    /// non-blank lines after it, which were not read.
    int end_line = 0;
    int unread_lines = 0;
    /// What the end line left out, in words ("第 5 行的期号 0 结束了数据，其后 3 行没有读入"); empty when
    /// nothing was left out.
    std::string unread_note() const;
};

/// The longest line a draw file may have; a longer one cannot be a draw and stops the reading.
inline constexpr std::size_t draw_line_limit = std::size_t{64} << 10;

/// Reads draw files a piece at a time, so that a file that is no draw file is refused at its first
/// bad line without reading the rest. The text may be UTF-8 (with or without BOM) or GBK, with CR
/// LF, LF or CR line ends. Blank lines are skipped. Errors name the line: "第 N 行…".
class draw_text_parser {
  public:
    /// Takes the next piece of the file's bytes.
    void feed(std::string_view bytes);
    /// Ends the file and gives what it held.
    draw_file_contents finish();

  private:
    void take_line(std::string_view line);
    /// Chooses the format from the first non-blank line; returns whether the line was a header.
    bool choose_format(std::string_view line);
    void read_draw_text_line(std::string_view line);
    void read_field_line(const std::vector<std::string>& fields);
    std::int32_t issue_of(std::string_view text);
    /// The date that starts `rest` (what follows a line's drawn number), 0 when none does.
    std::int32_t date_after(std::string_view rest);
    /// The date of a date field; a text that is no date stops the reading naming the line.
    std::int32_t date_of(std::string_view text);
    [[noreturn]] void throw_format_mismatch() const;
    std::string decoded(std::string_view line);

    enum class encoding { unknown, utf8, gbk };
    std::string m_partial;
    bool m_after_cr = false;
    bool m_first_piece = true;
    bool m_ended = false;
    int m_line_no = 0;
    int m_end_line = 0;
    int m_unread_lines = 0;
    /// After the end line: whether the line being skipped has a character other than blanks.
    bool m_unread_has_text = false;
    encoding m_encoding = encoding::unknown;
    std::optional<draw_file_format> m_format;
    bool m_width_chosen = false;
    /// Headerless field files: every line has as many fields as the first. Header tables: the
    /// header's fields; a row may leave trailing cells empty but never has more.
    std::size_t m_field_count = 0;
    void count_unread(std::string_view bytes);
    std::vector<draw_entry> m_entries;
    bool m_any_date = false;
};

/// Reads a whole draw text held in memory.
draw_file_contents read_draw_text(std::string_view text);

} // namespace ternivo
