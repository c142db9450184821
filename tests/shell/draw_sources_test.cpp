/*
 * Checks the fixed list of draw sources for each game and the helpers that shape requests to them.
 * game_sources gives a game's sources in the order they are tried. find_source looks one up by
 * game and name, and gives an empty result for a name that game lacks. source_request_for builds
 * the headers and the optional first visit from a source and the address actually used. The last
 * test checks with_query_value and address_origin on their own.
 */
#include "shell/draw_sources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ternivo::shell {

namespace {

// Reduces a source list to its names, so a whole list can be compared in one assertion.
std::vector<std::string> names_of(const std::vector<draw_source>& sources) {
    std::vector<std::string> names;
    for (const draw_source& s : sources)
        names.push_back(s.name);
    return names;
}

} // namespace

TEST(draw_sources, each_game_lists_its_sources_in_the_order_they_are_tried) {
    // The two games differ only in their first source, the game's operator. The three names after
    // it are shared, but each game has its own addresses, checked below.
    EXPECT_EQ(names_of(game_sources(game::fc3d)), (std::vector<std::string>{"cwl", "17500", "500", "page"}));
    EXPECT_EQ(names_of(game_sources(game::pl3)),
              (std::vector<std::string>{"sporttery", "17500", "500", "page"}));

    EXPECT_EQ(find_source(game::fc3d, "cwl")->address,
              "https://www.cwl.gov.cn/cwl_admin/front/cwlkj/search/kjxx/findDrawNotice?name=3d&issueCount=&"
              "issueStart=&issueEnd=&dayStart=&dayEnd=&pageNo=1&pageSize=100&systemType=PC");
    EXPECT_EQ(find_source(game::pl3, "sporttery")->address,
              "https://webapi.sporttery.cn/gateway/lottery/getHistoryPageListV1.qry?gameNo=35&provinceId=0&"
              "pageSize=100&isVerify=1&pageNo=1");
    EXPECT_EQ(find_source(game::fc3d, "17500")->address, "http://data.17500.cn/3d_asc.txt");
    EXPECT_EQ(find_source(game::pl3, "17500")->address, "http://data.17500.cn/pl3_asc.txt");
    // rfind from position 0 only matches at the very start, so the result is 0 exactly when the
    // address begins with this prefix. The query after the prefix is left unchecked.
    EXPECT_EQ(find_source(game::fc3d, "500")
                  ->address.rfind("https://datachart.500.com/sd/history/inc/history.php?", 0),
              0u);
    EXPECT_EQ(find_source(game::pl3, "500")
                  ->address.rfind("https://datachart.500.com/pls/history/inc/history.php?", 0),
              0u);
    // The results page has no address until the user sets one.
    EXPECT_EQ(find_source(game::fc3d, "page")->address, "");
    // Each game's operator serves that game only.
    EXPECT_FALSE(find_source(game::pl3, "cwl"));
    EXPECT_FALSE(find_source(game::fc3d, "sporttery"));
    // A name that no game knows also gives an empty result rather than throwing.
    EXPECT_FALSE(find_source(game::fc3d, "ssq"));
}

TEST(draw_sources, the_cwl_request_looks_like_a_browser_that_came_from_the_draw_page) {
    const draw_source cwl = *find_source(game::fc3d, "cwl");
    // The address passed is the source's own default, so this is the request an update would make
    // with nothing configured.
    const page_request official = source_request_for(cwl, cwl.address);
    EXPECT_EQ(official.url, cwl.address);
    EXPECT_EQ(official.headers,
              (std::vector<http_header>{{"User-Agent", std::string(browser_user_agent)},
                                        {"Referer", "https://www.cwl.gov.cn/ygkj/wqkjgg/fc3d/"}}));
    EXPECT_EQ(official.first_visit, "https://www.cwl.gov.cn/ygkj/wqkjgg/fc3d/");

    // A mirror gets the same requests on its own host.
    const page_request mirror = source_request_for(cwl, "http://127.0.0.1:8080/notices?pageNo=2");
    // The Referer is built from the origin of the given address (scheme, host and port) plus the
    // fixed draw-page path. Here the :8080 port is kept, while the path and the pageNo=2 query are
    // dropped.
    EXPECT_EQ(mirror.headers.back(), (http_header{"Referer", "http://127.0.0.1:8080/ygkj/wqkjgg/fc3d/"}));
    EXPECT_EQ(mirror.first_visit, "http://127.0.0.1:8080/ygkj/wqkjgg/fc3d/");
    // A file has no host to visit.
    EXPECT_EQ(source_request_for(cwl, "file:///tmp/notices.json").first_visit, "");

    // A source of plain text files gets no extra headers and no first visit.
    const page_request text =
        source_request_for(*find_source(game::fc3d, "17500"), "http://data.17500.cn/3d_asc.txt");
    EXPECT_TRUE(text.headers.empty());
    EXPECT_EQ(text.first_visit, "");
}

TEST(draw_sources, query_values_are_replaced_or_appended) {
    struct test_case {
        const char* url;
        const char* key;
        const char* value;
        const char* expected;
    };
    // The cases replace a value in the middle of a query and as its only pair, and append after
    // other pairs, after no query and after a bare '?'. They also fill an empty value in place. In
    // the last case xpageNo only ends with the key, so a new pair is appended, and it goes before
    // the '#' fragment: keys are matched whole.
    const std::vector<test_case> cases = {
        {"https://a.cn/q?name=3d&pageNo=1&pageSize=100", "pageNo", "7",
         "https://a.cn/q?name=3d&pageNo=7&pageSize=100"},
        {"https://a.cn/q?pageNo=1", "pageNo", "2", "https://a.cn/q?pageNo=2"},
        {"https://a.cn/q?name=3d", "pageNo", "2", "https://a.cn/q?name=3d&pageNo=2"},
        {"https://a.cn/q", "pageNo", "2", "https://a.cn/q?pageNo=2"},
        {"https://a.cn/q?", "pageNo", "2", "https://a.cn/q?pageNo=2"},
        {"https://a.cn/h.php?limit=400&start=&end=", "start", "26001",
         "https://a.cn/h.php?limit=400&start=26001&end="},
        {"https://a.cn/q?xpageNo=1#top", "pageNo", "2", "https://a.cn/q?xpageNo=1&pageNo=2#top"},
    };
    // The URL is printed with each failure, since all the cases share one assertion.
    for (const test_case& c : cases)
        EXPECT_EQ(with_query_value(c.url, c.key, c.value), c.expected) << c.url;

    // address_origin keeps the scheme and authority and cuts at the first path or query character.
    // The scheme's case is kept as written, and a file URL, having no host, gives an empty string.
    EXPECT_EQ(address_origin("https://www.cwl.gov.cn/cwl_admin/x?a=1"), "https://www.cwl.gov.cn");
    EXPECT_EQ(address_origin("http://127.0.0.1:8080"), "http://127.0.0.1:8080");
    EXPECT_EQ(address_origin("HTTP://Host.cn?x=1"), "HTTP://Host.cn");
    EXPECT_EQ(address_origin("file:///tmp/x"), "");
}

} // namespace ternivo::shell
