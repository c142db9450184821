#pragma once

#include "draw_sources.h"
#include "source_listing.h"

#include "core/draw_file_format.h"
#include "core/draw_table.h"
#include "core/paths.h"

#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace ternivo::shell {

/// How many of the table's newest draws are compared with the sources besides the draws added.
inline constexpr std::size_t checked_table_draws = 10;

struct update_options {
    /// Whether the draws are checked against a second source (off when one source is picked).
    bool cross_check = true;
    /// Today's date: the newest year asked of sources paged by years.
    std::chrono::year_month_day today{std::chrono::year(first_draw_year), std::chrono::January,
                                      std::chrono::day(1)};
};

/// What an update from the sources comes to. It writes nothing: the caller adds `draws`.
struct update_result {
    enum class outcome {
        added,      ///< `draws` are to be added
        up_to_date, ///< a source answered, with no draw newer than the table's
        refused,    ///< two sources (or a source and the table) disagree: nothing is to be added
        failed,     ///< no source could be used
    };
    outcome result = outcome::failed;
    std::vector<source_draw> draws;    ///< to add, oldest first, with their dates
    std::string source;                ///< the name of the source the draws came from
    std::string checked_with;          ///< the name of the source they were checked against; empty: unchecked
    std::vector<std::string> failures; ///< one line per source that failed, naming it and the reason
    /// For the user: the outcome on its first line ("已从中国福彩网添加 112 期（2026225–2026336），
    /// 与 17500 核对一致"), then the failures, one a line; when every source failed, each one's reason
    /// and how to import a file instead.
    std::string message;
};

/// The update of the table of game `g` from its sources, tried in order (a source without an
/// address is left out); the table is only read. A source that cannot be fetched, or whose page is
/// refused or lists no draw, is reported in one line and the next one is tried. The first source
/// that answers gives the draws after the table's newest (the results page: every draw the table
/// lacks), its pages fetched until the table's newest draw is listed, or all of them (up to
/// `page_limit`) when the table is empty. Those draws and the table's `checked_table_draws` newest
/// are then compared with the next source that answers: where it lists a draw with another number
/// (or the first source lists one of the table's draws with another number) the update is refused
/// naming the draw and both sources. When no later source answers, the draws are still to be
/// added and the message says they were not checked.
/// The draws of an update as entries of an import, with their dates.
std::vector<draw_entry> entries_to_import(const update_result& result);

update_result run_source_update(game g, const std::vector<draw_source>& sources, const draw_table& table,
                                const fetch_function& fetch, const update_options& options);
/// The same on the rows of a snapshot, in `qs` order: for an update computed on a worker thread.
update_result run_source_update(game g, const std::vector<draw_source>& sources,
                                std::span<const draw_row> rows, const fetch_function& fetch,
                                const update_options& options);

} // namespace ternivo::shell
