#pragma once

#include "draw_sources.h"
#include "source_listing.h"

#include <string_view>

namespace ternivo::shell {

/// The deepest nesting of arrays and objects a JSON answer may have; a deeper one is refused while
/// it is read (a JSON nested thousands deep would overflow the stack of later work on it).
inline constexpr int json_depth_limit = 32;

/// Reads one page of a source with the reader of its format and checks it (`check_listing`): the
/// draws it lists, oldest first, without those numbered before the source's `first_usable_qs`.
/// A page listing no draw gives an empty listing. Any other page the reader cannot take is refused
/// with `error` naming the source and the reason: a block page (HTML where JSON or text is
/// expected), JSON nested deeper than `json_depth_limit` or not JSON at all, an answer without its
/// list or with an error state, another game's answer, a number that is not three digits, a draw
/// number or date that is none, more than `page_row_limit` rows, and whatever `check_listing`
/// refuses. Not for `source_format::results_page`, which is read against the table
/// (`read_results_page`).
source_listing read_source_page(const draw_source& source, std::string_view page);

} // namespace ternivo::shell
