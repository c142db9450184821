/*
 * Describes, as plain data, the draw sources each game is tried from and the order of that list,
 * plus the address helpers that turn a source and an address into a page request. game_sources
 * builds a fresh list on each call, and find_source searches that list by name. with_query_value
 * changes one query value of an address, as the paging of a source needs, and source_request_for
 * adds the headers and the first visit that a source asks for.
 */
#include "draw_sources.h"

#include "web_address.h"

namespace ternivo::shell {

namespace {

// The first-page address of the first source for one game. Later pages are asked for by rewriting
// its pageNo value.
constexpr std::string_view cwl_address =
    "https://www.cwl.gov.cn/cwl_admin/front/cwlkj/search/kjxx/findDrawNotice?name=3d&issueCount=&issueStart="
    "&issueEnd=&dayStart=&dayEnd=&pageNo=1&pageSize=100&systemType=PC";
// The first-page address of the first source for the other game, paged through pageNo in the same
// way.
constexpr std::string_view sporttery_address = "https://webapi.sporttery.cn/gateway/lottery/"
                                               "getHistoryPageListV1.qry?gameNo=35&provinceId=0&pageSize=100&"
                                               "isVerify=1&pageNo=1";

/// 17500's 3D file starts with the draws of 2002 and 2003, before the national game, and numbers
/// 2004 its own way (its 2004285 is the national 2004001): it is used from 2005 on only.
constexpr std::int32_t text_history_3d_first_usable = 2'005'001;

// No address is set, so this source is skipped until a caller fills one in.
draw_source results_page_source() {
    return {.name = "page",
            .title = "开奖数据网页",
            .format = source_format::results_page,
            .paging = source_paging::single_page};
}

} // namespace

// The order is: the first source, which differs by game, then the whole-file history, then the
// year-range history, then the results page. Only the fc3d whole-file source starts at a later
// draw, and the year-range source uses 7-digit draw numbers for fc3d and 5-digit numbers for the
// other game.
std::vector<draw_source> game_sources(game g) {
    const bool fc3d = g == game::fc3d;
    std::vector<draw_source> sources;
    if (fc3d)
        sources.push_back({.name = "cwl",
                           .title = "中国福彩网",
                           .format = source_format::cwl,
                           .paging = source_paging::page_numbers,
                           .address = std::string(cwl_address),
                           .browser_agent = true,
                           .visit_path = "/ygkj/wqkjgg/fc3d/"});
    else
        sources.push_back({.name = "sporttery",
                           .title = "中国体彩网",
                           .format = source_format::sporttery,
                           .paging = source_paging::page_numbers,
                           .address = std::string(sporttery_address),
                           .browser_agent = true});
    sources.push_back(
        {.name = "17500",
         .title = "17500",
         .format = source_format::text_history,
         .paging = source_paging::whole_file,
         .address = fc3d ? "http://data.17500.cn/3d_asc.txt" : "http://data.17500.cn/pl3_asc.txt",
         .first_usable_qs = fc3d ? text_history_3d_first_usable : 0});
    sources.push_back(
        {.name = "500",
         .title = "500彩票网",
         .format = source_format::history_table,
         .paging = source_paging::year_ranges,
         .address = fc3d ? "https://datachart.500.com/sd/history/inc/history.php?limit=400&start=&end="
                         : "https://datachart.500.com/pls/history/inc/history.php?limit=400&start=&end=",
         .range_digits = fc3d ? 7 : 5});
    sources.push_back(results_page_source());
    return sources;
}

// The list is a temporary, so the matching element can be moved out of it. The first source with
// that name wins.
std::optional<draw_source> find_source(game g, std::string_view name) {
    for (draw_source& source : game_sources(g))
        if (source.name == name) return std::move(source);
    return std::nullopt;
}

std::string address_origin(std::string_view url) {
    if (!is_web_link(url)) return {};
    const std::size_t host = url.find("://") + 3;
    const std::size_t end = url.find_first_of("/?#", host);
    return std::string(url.substr(0, end));
}

// The fragment is split off first and put back at the end, so a '?' or '&' inside it is never read
// as part of the query.
std::string with_query_value(std::string_view url, std::string_view key, std::string_view value) {
    const std::size_t hash = url.find('#');
    const std::string_view fragment = hash == std::string_view::npos ? std::string_view() : url.substr(hash);
    std::string_view rest = url.substr(0, hash);
    const std::size_t question = rest.find('?');
    // An address without a query gets one: "x" with key pageNo and value 2 gives "x?pageNo=2".
    if (question == std::string_view::npos)
        return std::string(rest) + "?" + std::string(key) + "=" + std::string(value) + std::string(fragment);

    std::string out(rest.substr(0, question + 1));
    std::string_view query = rest.substr(question + 1);
    bool replaced = false;
    bool first = true;
    while (true) {
        const std::size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        if (!first) out += '&';
        first = false;
        // A part without '=' counts as a name on its own, so a bare "pageNo" is replaced too.
        const std::string_view name = part.substr(0, part.find('='));
        // Only the first part with a matching name is replaced, and later duplicates are copied
        // unchanged. "x?pageNo=1&s=5" with value 3 gives "x?pageNo=3&s=5".
        if (!replaced && name == key) {
            out += std::string(key) + "=" + std::string(value);
            replaced = true;
        } else {
            out += part;
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    // When the key is missing, it goes at the end. A separator is added only if the address does
    // not already end in '?' or '&', so "x?" gives "x?pageNo=2".
    if (!replaced) {
        if (out.back() != '?' && out.back() != '&') out += '&';
        out += std::string(key) + "=" + std::string(value);
    }
    return out + std::string(fragment);
}

// The Referer and the first visit are set only when the source has a visit path and the address is
// an http or https one. Both point to the address's own origin plus that path.
page_request source_request_for(const draw_source& source, const std::string& url) {
    page_request request{.url = url};
    if (source.browser_agent) request.headers.push_back({"User-Agent", std::string(browser_user_agent)});
    const std::string origin = address_origin(url);
    if (!source.visit_path.empty() && !origin.empty()) {
        const std::string visit = origin + source.visit_path;
        request.headers.push_back({"Referer", visit});
        request.first_visit = visit;
    }
    return request;
}

} // namespace ternivo::shell
