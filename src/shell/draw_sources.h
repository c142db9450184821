#pragma once

#include "page_source.h"

#include "core/paths.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ternivo::shell {

/// The layout of the answers of a source, each read by a reader of its own.
enum class source_format {
    cwl,           ///< the China Welfare Lottery's draw notices (JSON)
    sporttery,     ///< the China Sports Lottery's draw history (JSON)
    text_history,  ///< a plain-text full history, one draw a line: `期号 日期 百 十 个 …`
    history_table, ///< a GB2312 HTML history table, rows `<tr class="t_tr1">`
    results_page,  ///< the "rewarddata:" results page
};

/// How the pages of a source follow one another.
enum class source_paging {
    page_numbers, ///< the query value `pageNo` counts the pages 1, 2, ..., newest draws first
    year_ranges,  ///< the query values `start` and `end` span one year a page, the newest year first
    whole_file,   ///< one answer holds the whole history
    single_page,  ///< one page, read against the table (the results page)
};

/// Fetches the page a request names and returns its bytes; throws `error` when it cannot.
using fetch_function = std::function<std::string(const page_request&)>;

/// A source of draws of one game, as data: its name (the CLI's `--source`), its title in messages,
/// the reader of its answers, its paging and address, and what its requests need.
struct draw_source {
    std::string name{};
    std::string title{};
    source_format format = source_format::results_page;
    source_paging paging = source_paging::single_page;
    /// The address of the first page; a caller may replace it (a mirror, the user's own page).
    /// Empty: the source is not used.
    std::string address{};
    /// The service refuses clients that do not say they are a browser.
    bool browser_agent = false;
    /// The path of the page a browser shows the draws on, on the address's own host: it is visited
    /// first for its cookies and sent as the Referer. Empty: none.
    std::string visit_path{};
    /// Draws numbered before this one are not taken from the source nor compared with it.
    std::int32_t first_usable_qs = 0;
    /// `year_ranges`: the draw numbers of `start` and `end` have 5 (`26001`) or 7 (`2026001`) digits.
    int range_digits = 7;
};

/// The User-Agent sent to services that want a browser.
inline constexpr std::string_view browser_user_agent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
    "Chrome/124.0.0.0 Safari/537.36";

/// The year both games were first drawn nationally (draw 2004001).
inline constexpr int first_draw_year = 2004;

/// The most pages one source is asked for in one update.
inline constexpr int page_limit = 200;

/// The sources of a game in the order they are tried: the operator's own service, the two
/// history sites, and the results page of the user's choice (no address by default).
std::vector<draw_source> game_sources(game g);

/// The source of the game named `name` ("cwl", "sporttery", "17500", "500", "page"); nothing
/// when the game has none of that name.
std::optional<draw_source> find_source(game g, std::string_view name);

/// `scheme://host[:port]` of an http or https address; empty for any other address.
std::string address_origin(std::string_view url);

/// The address with the query value of `key` set to `value`: replaced where the query has it,
/// appended otherwise.
std::string with_query_value(std::string_view url, std::string_view key, std::string_view value);

/// The request of one page of the source at `url`: the browser's User-Agent when the service
/// wants it; the Referer and the first visit of its `visit_path` on the host of `url`.
page_request source_request_for(const draw_source& source, const std::string& url);

} // namespace ternivo::shell
