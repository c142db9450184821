#pragma once

#include "core/draw_table.h"
#include "core/draw_text_file.h"
#include "core/history_series.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo::shell {

/// A results page holds its entries after the first occurrence of this marker.
inline constexpr std::string_view results_marker = "rewarddata:";

/// One entry of a results page as written: "0000001:2024001386" is index 1, draw number text
/// "2024001", drawn number text "386". The texts are taken as they stand, digits or not, counted in
/// characters. `longer` tells that digits follow the drawn number (other than the next entry's
/// index); `text` then runs to their end.
struct results_entry {
    int index = 0;
    std::string text;
    std::string qs_text;
    std::string hm_text;
    bool longer = false;
};

/// The data part of a results page: everything after the first "rewarddata:"; nothing when the
/// page lacks the marker.
std::optional<std::string_view> results_data_part(std::string_view page);

/// The entries of a data part, found in one pass over it. The entry of an index is at the first
/// place where the index is written in seven digits with leading zeros followed by ":"; seven
/// characters of draw number and three of drawn number follow (fewer at the end of the page).
class results_entries {
  public:
    /// `data` must outlive the object.
    explicit results_entries(std::string_view data);
    /// Nothing when the index does not occur.
    std::optional<results_entry> find(int index) const;
    /// The highest index that occurs (0 when none does).
    int highest() const { return m_highest; }

  private:
    std::string_view m_data;
    int m_highest = 0;
    /// Where each index 1, 2, ... first occurs; npos when it does not.
    std::vector<std::size_t> m_first;
};

/// The entry of `index` in the data part (see `results_entries`).
std::optional<results_entry> find_results_entry(std::string_view data, int index);

/// What an update takes from a results page for a table: the draws to append, in page order
/// (`line` holds the entry's index), and, when an entry was not made of digits or had a drawn
/// number of more than three digits, the message naming it; the draws before that entry are still
/// to be appended.
struct results_reading {
    std::vector<draw_entry> draws;
    std::optional<std::string> stop_message;
};

/// Reads a results page (GBK text) against the draws the table holds. The entries are visited by
/// index 1, 2, 3, ... until an index is missing; an entry whose draw the table (or an earlier entry)
/// holds is skipped, and only such entries. Entries with higher indexes after the missing one stop
/// the update with a message naming the index where the list broke off. Throws `error` when the page
/// is no GBK text, lacks "rewarddata:" or lists a draw twice with different numbers.
results_reading read_results_page(std::string_view page, const draw_table& table);
/// The same against rows in `qs` order (a snapshot's).
results_reading read_results_page(std::string_view page, std::span<const draw_row> rows);

/// Rows saved to the table file together by the on-line update.
inline constexpr std::size_t rows_saved_together = 500;

/// The on-line update of a table from a fetched results page: appends the draws it lacks, oldest
/// first, and returns their number. Each row is posted with its computed fields; a draw that lands
/// among older rows has the rows after it refreshed too. The rows reach the file in batches of up
/// to `rows_saved_together`, each batch whole or not at all, so that an interrupted update leaves
/// whole rows only (a later update adds the rest) and a table filled from a page of thousands of
/// draws does not wait for the disk row by row. An entry that is not made of digits, or a batch
/// that cannot be saved (a full disk), stops the update there: the draws before it stay and `error`
/// is thrown with a message saying why and how many draws were added.
std::size_t apply_results_page(draw_table& table, std::string_view page, const lwr_settings& settings);

} // namespace ternivo::shell
