/*
 * Checks run_source_update, which takes a game, its draw sources, a fixture's table, a fetch
 * function and options, and returns the outcome, the draws to add, the source used, the source
 * checked with, a message and the failures. Each test builds canned pages with the support helpers
 * and serves them through fake_web, which records every request. The assertions therefore cover
 * both the result and the exact pages asked for, in order. test_sources points each known source
 * at a fake host. The shared `checked` options turn cross-checking on and fix today's date.
 */
#include "shell/source_update.h"

#include "core/error.h"
#include "core/text_codec.h"
#include "support/source_pages.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace ternivo::shell {

namespace {

using testing::cwl_page;
using testing::draws_of;
using testing::history_table;
using testing::sporttery_page;
using testing::table_fixture;
using testing::text_history;

/// The sources of a game at addresses of the fake web (the results page left without one).
std::vector<draw_source> test_sources(game g) {
    // Sources are matched by name; a source with any other name keeps its own address, which
    // fake_web does not know, so fetching it fails.
    std::vector<draw_source> sources = game_sources(g);
    for (draw_source& s : sources) {
        // The address already carries pageNo=1, which cwl_page_url rewrites to walk the pages.
        if (s.name == "cwl") s.address = "https://cwl.test/notices?name=3d&pageNo=1&pageSize=3";
        if (s.name == "sporttery") s.address = "https://sporttery.test/history?gameNo=35&pageSize=3&pageNo=1";
        if (s.name == "17500") s.address = "http://text.test/history.txt";
        // start and end are left empty here; table_year_url fills them for one year at a time.
        if (s.name == "500") s.address = "https://table.test/history.php?limit=400&start=&end=";
    }
    return sources;
}

// These must stay equal to the addresses test_sources sets, or fake_web will not find the pages
// registered under them.
const std::string cwl_url = "https://cwl.test/notices?name=3d&pageNo=1&pageSize=3";
const std::string text_url = "http://text.test/history.txt";

std::string cwl_page_url(int n) {
    // For example, cwl_page_url(2) gives the same address with pageNo=2, which is the second page
    // the update asks for.
    return with_query_value(cwl_url, "pageNo", std::to_string(n));
}

std::string table_year_url(int year) {
    // For example, 2020 gives start=2020001&end=2020366, a seven-digit range covering the whole
    // year.
    return "https://table.test/history.php?limit=400&start=" + std::to_string(year) +
           "001&end=" + std::to_string(year) + "366";
}

/// Pages by address; an address it does not know fails as a missing page would. Every request is
/// kept.
struct fake_web {
    // The key is the exact URL requested and the value is the body returned; the query order in a
    // key must match the request exactly.
    std::map<std::string, std::string> pages;
    // Failures are looked up before pages, so a URL present in both always throws, with this text
    // as the error message.
    std::map<std::string, std::string> failures;
    // Requests are stored in call order and include failed ones, because each request is recorded
    // before any lookup.
    std::vector<page_request> requests;

    // The lambda captures this, so the fake_web must outlive every call through the returned
    // function.
    fetch_function fetch() {
        return [this](const page_request& r) {
            requests.push_back(r);
            if (const auto f = failures.find(r.url); f != failures.end()) throw error(f->second);
            const auto it = pages.find(r.url);
            // Expected messages in the tests repeat this exact wording for pages that are not
            // registered.
            if (it == pages.end()) throw error("无法下载 " + r.url + "：网页不存在");
            return it->second;
        };
    }
    // The URLs are given in request order, and repeated requests appear each time.
    std::vector<std::string> urls() const {
        std::vector<std::string> out;
        for (const page_request& r : requests)
            out.push_back(r.url);
        return out;
    }
};

/// The draws 2020001.. a table_fixture holds, with its numbers.
std::vector<source_draw> table_draws(const std::vector<int>& numbers) {
    std::vector<source_draw> out;
    // Numbers and draw numbers follow the same order, so table_draws({111, 222, 333}) should equal
    // what table_fixture({111, 222, 333}) holds, and the two can be compared directly.
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::int32_t qs = table_fixture::first_qs + static_cast<std::int32_t>(i);
        out.push_back({qs, numbers[i], testing::date_of(qs)});
    }
    return out;
}

std::vector<source_draw> joined(std::vector<source_draw> a, const std::vector<source_draw>& b) {
    // a is taken by value, so the caller's vector is left untouched; passing the older draws first
    // keeps the result oldest first.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

/// The draws as the table takes them (the results page gives no dates).
std::vector<source_draw> without_dates(std::vector<source_draw> draws) {
    for (source_draw& d : draws)
        d.date.clear();
    return draws;
}

// Today's date sets the year from which sources paged by years start asking, which is 2020 in
// these tests.
const update_options checked{.cross_check = true,
                             .today = std::chrono::year(2020) / std::chrono::January / std::chrono::day(20)};

} // namespace

TEST(source_update, draws_after_the_table_come_from_the_first_source_checked_against_the_second) {
    // The table ends at 2020003, and the new draws are 2020004 to 2020006.
    table_fixture f({111, 222, 333});
    const auto held = table_draws({111, 222, 333});
    const auto fresh = draws_of(2020004, 2020006);
    fake_web web;
    // Page 1 lists only new draws, so the update must also read page 2 to reach the table's newest
    // draw; the total of 6 is the 3 new draws plus the 3 held.
    web.pages[cwl_page_url(1)] = cwl_page(fresh, 6);
    web.pages[cwl_page_url(2)] = cwl_page(held, 6);
    // The second source lists the whole history, so every new draw can be checked against it.
    web.pages[text_url] = text_history(joined(held, fresh));

    const update_result r =
        run_source_update(game::fc3d, test_sources(game::fc3d), f.table, web.fetch(), checked);
    EXPECT_EQ(r.result, update_result::outcome::added);
    EXPECT_EQ(r.draws, fresh);
    EXPECT_EQ(r.source, "cwl");
    EXPECT_EQ(r.checked_with, "17500");
    // The message gives the count and the first and last draw numbers added.
    EXPECT_EQ(r.message, "已从中国福彩网添加 3 期（2020004–2020006），与 17500 核对一致");
    // Pages until the table's newest draw is listed, then the second source once.
    EXPECT_EQ(web.urls(), (std::vector<std::string>{cwl_page_url(1), cwl_page_url(2), text_url}));
    // The operator's service is asked as a browser coming from its draw page.
    EXPECT_EQ(web.requests[0].first_visit, "https://cwl.test/ygkj/wqkjgg/fc3d/");
    // The first source's request carries exactly two headers and the second source's carries none,
    // so adding a header to either changes these counts.
    EXPECT_EQ(web.requests[0].headers.size(), 2u);
    EXPECT_TRUE(web.requests[2].headers.empty());

    // Nothing newer: said so, and no second source is asked.
    table_fixture current({111, 222, 333});
    fake_web same;
    // The total of 3 and a newest draw of 2020003 match the table, so one page suffices and
    // nothing is added.
    same.pages[cwl_page_url(1)] = cwl_page(held, 3);
    const update_result none =
        run_source_update(game::fc3d, test_sources(game::fc3d), current.table, same.fetch(), checked);
    EXPECT_EQ(none.result, update_result::outcome::up_to_date);
    EXPECT_TRUE(none.draws.empty());
    EXPECT_EQ(none.message, "中国福彩网没有新的开奖数据（数据截至 2020003）");
    EXPECT_EQ(same.urls(), std::vector<std::string>{cwl_page_url(1)});
}

TEST(source_update, an_empty_table_gets_the_whole_history_within_the_page_bound) {
    table_fixture f;
    // Eight draws, three a page, newest first; the service's total ends the paging.
    const auto all = joined(draws_of(2019358, 2019359), draws_of(2020001, 2020006));
    fake_web web;
    // The indexes map as follows: all[5..7] are 2020004 to 2020006, all[2..4] are 2020001 to
    // 2020003, and all[0..1] are the 2019 draws. Three pages give 8 draws, which meets the total
    // of 8 the pages report.
    web.pages[cwl_page_url(1)] = cwl_page({all[5], all[6], all[7]}, 8);
    web.pages[cwl_page_url(2)] = cwl_page({all[2], all[3], all[4]}, 8);
    web.pages[cwl_page_url(3)] = cwl_page({all[0], all[1]}, 8);
    web.pages[text_url] = text_history(all);
    const update_result r =
        run_source_update(game::fc3d, test_sources(game::fc3d), f.table, web.fetch(), checked);
    // The added draws come out oldest first, even though the newest page is read first.
    EXPECT_EQ(r.draws, all);
    EXPECT_EQ(r.message, "已从中国福彩网添加 8 期（2019358–2020006），与 17500 核对一致");
    // The 4 requests are the three cwl pages plus one for the second source.
    EXPECT_EQ(web.requests.size(), 4u);

    // A service whose pages never end is asked for `page_limit` pages and no more.
    fake_web endless;
    const auto draw = [](int k) { // the k-th newest draw: 300 a year back from 2099300
        // For example, k=0 gives 2099300, k=299 gives 2099001 and k=300 gives 2098300; the number
        // is k % 1000 and the date is empty.
        return source_draw{(2099 - k / 300) * 1000 + 300 - k % 300, k % 1000, ""};
    };
    // There are five pages beyond the limit, and the total of 1,000,000 is never reached, so only
    // the page bound can end the paging.
    for (int n = 1; n <= page_limit + 5; ++n)
        endless.pages[cwl_page_url(n)] = cwl_page({draw(2 * n - 1), draw(2 * n - 2)}, 1'000'000);
    // With a single source, every request counted is a page of that source.
    const std::vector<draw_source> cwl_only{test_sources(game::fc3d).front()};
    const update_result bounded = run_source_update(game::fc3d, cwl_only, f.table, endless.fetch(), checked);
    EXPECT_EQ(endless.requests.size(), static_cast<std::size_t>(page_limit));
    EXPECT_EQ(bounded.result, update_result::outcome::added);
    // Each page holds two draws, so the bound still adds 2 × page_limit draws.
    EXPECT_EQ(bounded.draws.size(), 2u * page_limit);
}

TEST(source_update, a_failing_source_is_reported_in_one_line_and_the_next_is_tried) {
    table_fixture f({111, 222, 333});
    const auto held = table_draws({111, 222, 333});
    const auto fresh = draws_of(2020004, 2020005);
    fake_web web;
    // The first source throws, so 17500 becomes the source used and 500 becomes the second source.
    web.failures[cwl_page_url(1)] = "无法下载 " + cwl_page_url(1) + "：服务器拒绝连接";
    web.pages[text_url] = text_history(joined(held, fresh));
    // The 500 source is asked for the year 2020, the year of today's date.
    web.pages[table_year_url(2020)] = history_table(joined(held, fresh));

    const update_result r =
        run_source_update(game::fc3d, test_sources(game::fc3d), f.table, web.fetch(), checked);
    EXPECT_EQ(r.result, update_result::outcome::added);
    EXPECT_EQ(r.draws, fresh);
    EXPECT_EQ(r.source, "17500");
    EXPECT_EQ(r.checked_with, "500");
    EXPECT_EQ(r.message,
              "已从 17500 添加 2 期（2020004–2020005），与 500彩票网核对一致\n中国福彩网：无法下载 " +
                  cwl_page_url(1) + "：服务器拒绝连接");
    // 500 is asked one year a page, back to the year of the oldest draw compared.
    EXPECT_EQ(web.urls().back(), table_year_url(2020));
}

TEST(source_update, a_second_source_that_cannot_be_reached_leaves_the_draws_unchecked) {
    table_fixture f({111, 222, 333});
    const auto fresh = draws_of(2020004, 2020005);
    fake_web web;
    // One page lists the held draws and the new ones with a total of 5, so no second page is asked
    // for.
    web.pages[cwl_page_url(1)] = cwl_page(joined(table_draws({111, 222, 333}), fresh), 5);
    const update_result r =
        run_source_update(game::fc3d, test_sources(game::fc3d), f.table, web.fetch(), checked);
    EXPECT_EQ(r.result, update_result::outcome::added);
    EXPECT_EQ(r.draws, fresh);
    // No page is registered for 17500 or 500, so both checks fail and checked_with stays empty.
    EXPECT_EQ(r.checked_with, "");
    EXPECT_EQ(r.message, "已从中国福彩网添加 2 期（2020004–2020005），未能与第二个来源核对\n"
                         "17500：无法下载 http://text.test/history.txt：网页不存在\n"
                         "500彩票网：无法下载 " +
                             table_year_url(2020) + "：网页不存在");

    // One source picked: taken as it is.
    fake_web one;
    one.pages[cwl_page_url(1)] = web.pages[cwl_page_url(1)];
    const update_result picked =
        run_source_update(game::fc3d, {test_sources(game::fc3d).front()}, f.table, one.fetch(),
                          {.cross_check = false, .today = checked.today});
    EXPECT_EQ(picked.message, "已从中国福彩网添加 2 期（2020004–2020005），未与其他来源核对");
    EXPECT_EQ(one.requests.size(), 1u);
}

TEST(source_update, two_sources_that_disagree_refuse_the_update_naming_the_draw_and_both) {
    struct test_case {
        const char* name;
        std::vector<source_draw> second;
        const char* message;
    };
    const auto held = table_draws({111, 222, 333});
    const auto fresh = draws_of(2020004, 2020005);
    auto other_new = joined(held, fresh);
    // Index 4 is 2020005, a draw to be added.
    other_new[4].hm = 124;
    auto other_held = joined(held, fresh);
    // Index 2 is 2020003, a draw the table already holds, so the message names the table as one
    // side of the disagreement.
    other_held[2].hm = 334;
    const std::vector<test_case> cases = {
        {"a draw to add", other_new,
         "第 2020005 期的号码不一致：中国福彩网 为 185，17500 为 124；没有添加任何开奖数据"},
        {"a draw of the table", other_held,
         "第 2020003 期的号码不一致：数据表 为 333，17500 为 334；没有添加任何开奖数据"},
    };
    for (const test_case& c : cases) {
        SCOPED_TRACE(c.name);
        table_fixture f({111, 222, 333});
        fake_web web;
        web.pages[cwl_page_url(1)] = cwl_page(joined(held, fresh), 5);
        web.pages[text_url] = text_history(c.second);
        const update_result r =
            run_source_update(game::fc3d, test_sources(game::fc3d), f.table, web.fetch(), checked);
        // On a refusal, no draws are returned, whichever side disagrees.
        EXPECT_EQ(r.result, update_result::outcome::refused);
        EXPECT_TRUE(r.draws.empty());
        EXPECT_EQ(r.message, c.message);
    }

    // The first source itself lists a draw of the table with another number.
    table_fixture f({111, 222, 333});
    fake_web web;
    auto changed = joined(held, fresh);
    // Index 1 is 2020002, held as 222; the web has no 17500 page, so this refusal comes from
    // comparing the first source with the table.
    changed[1].hm = 221;
    web.pages[cwl_page_url(1)] = cwl_page(changed, 5);
    const update_result r =
        run_source_update(game::fc3d, test_sources(game::fc3d), f.table, web.fetch(), checked);
    EXPECT_EQ(r.result, update_result::outcome::refused);
    EXPECT_EQ(r.message, "第 2020002 期的号码不一致：数据表 为 222，中国福彩网 为 221；没有添加任何开奖数据");
}

TEST(source_update, a_second_source_behind_the_first_checks_what_it_lists) {
    table_fixture f({111, 222, 333});
    const auto held = table_draws({111, 222, 333});
    fake_web web;
    web.pages[cwl_page_url(1)] = cwl_page(draws_of(2020004, 2020006), 6);
    web.pages[cwl_page_url(2)] = cwl_page(held, 6);
    // The second source stops at 2020005, one draw short of the first source.
    web.pages[text_url] = text_history(joined(held, draws_of(2020004, 2020005)));
    EXPECT_EQ(
        run_source_update(game::fc3d, test_sources(game::fc3d), f.table, web.fetch(), checked).message,
        "已从中国福彩网添加 3 期（2020004–2020006），其中 2 期与 17500 核对一致（17500 没有列出其余 1 期）");
    // The second run still reports the same three draws added, so the table it reads still ends at
    // 2020003 after the first run.
    web.pages[text_url] = text_history(held);
    EXPECT_EQ(run_source_update(game::fc3d, test_sources(game::fc3d), f.table, web.fetch(), checked).message,
              "已从中国福彩网添加 3 期（2020004–2020006），17500 还没有列出这些开奖，未能核对");
}

TEST(source_update, the_early_draws_of_the_3d_history_file_are_never_compared) {
    // An empty table filled from the national notices; 17500 numbers 2004 its own way.
    table_fixture f;
    const auto national = joined(draws_of(2004001, 2004002), draws_of(2005001, 2005002));
    // The file gives 2004001 and 2004002 numbers unlike the national ones, yet the update is not
    // refused. Only the two 2005 draws count as checked.
    std::vector<source_draw> file{{2002001, 555, "2002-01-01"},
                                  {2004001, 999, "2004-01-01"},
                                  {2004002, 998, "2004-01-02"},
                                  {2004285, national[0].hm, "2004-10-18"}};
    file = joined(file, draws_of(2005001, 2005002));
    fake_web web;
    // With 4 draws listed as three plus one, the total of 4 is reached on page 2.
    web.pages[cwl_page_url(1)] = cwl_page({national[1], national[2], national[3]}, 4);
    web.pages[cwl_page_url(2)] = cwl_page({national[0]}, 4);
    web.pages[text_url] = text_history(file);
    const update_result r =
        run_source_update(game::fc3d, test_sources(game::fc3d), f.table, web.fetch(), checked);
    EXPECT_EQ(r.result, update_result::outcome::added);
    EXPECT_EQ(r.draws, national);
    EXPECT_EQ(
        r.message,
        "已从中国福彩网添加 4 期（2004001–2005002），其中 2 期与 17500 核对一致（17500 没有列出其余 2 期）");
}

TEST(source_update, every_bad_page_is_refused_and_nothing_from_it_is_added) {
    struct test_case {
        game g;
        const char* name;
        std::string page;
        std::string reason;
    };
    const auto held = table_draws({111, 222, 333});
    const auto fresh = draws_of(2020004, 2020005);
    auto backwards = joined(held, fresh);
    // Swapping two draws breaks the order, and the message names the pair where it breaks.
    std::swap(backwards[3], backwards[4]);
    auto skipping = joined(held, fresh);
    // 2020005 is replaced by a draw two years later, with a date to match, so only the gap in
    // years is wrong.
    skipping[4].qs = 2022001;
    skipping[4].date = "2022-01-01";
    auto misdated = joined(held, fresh);
    // The date is earlier than the dates of the draws before it, so it does not fit its draw
    // number.
    misdated[4].date = "2020-01-02";
    std::string million = R"({"state":0,"result":[)";
    // A million entries is far beyond the row bound given in the expected message; the trailing
    // comma is then turned into the closing bracket.
    for (int i = 0; i < 1'000'000; ++i)
        million += R"({"name":"3d","code":"2020004","red":"1,2,3"},)";
    million.back() = ']';
    million += "}";
    // A plain HTML body is served as a normal page, so only its content can show that it is not
    // data.
    const std::string block = "<html><body>访问过于频繁，请稍后再试</body></html>";
    const std::vector<test_case> cases = {
        {game::fc3d, "nested 10,000 deep", std::string(10'000, '[') + std::string(10'000, ']'),
         "中国福彩网：JSON 数据嵌套超过 32 层，不是开奖数据"},
        {game::fc3d, "a million rows", million,
         "中国福彩网：列出的开奖数据超过 50000 条，不是开奖数据网页，已放弃读取"},
        {game::fc3d, "双色球 under 3D",
         R"({"state":0,"result":[{"name":"ssq","code":"2020004","red":"01,05,12,20,27,33","blue":"09"}]})",
         "中国福彩网：这是双色球的开奖数据，不是福彩3D的"},
        {game::pl3, "five digits under 排列三",
         R"({"success":true,"value":{"list":[{"lotteryDrawNum":"20004","lotteryDrawResult":"1 2 3 4 5"}]}})",
         "中国体彩网：第 2020004 期的号码“1 2 3 4 5”有五个数字，是排列五的开奖，不是排列三的"},
        {game::fc3d, "numbers going backwards", cwl_page(backwards, 5),
         "中国福彩网：期号顺序错乱：2020005 之后是 2020003"},
        {game::fc3d, "a skipped year", cwl_page(skipping, 5),
         "中国福彩网：期号跳过了一年：2020004 之后是 2022001"},
        {game::fc3d, "a date that does not fit", cwl_page(misdated, 5),
         "中国福彩网：第 2020005 期的开奖日期 2020-01-02 与期号不符"},
        {game::fc3d, "a block page with status 200", block,
         "中国福彩网：回答的是网页而不是 JSON 数据（多半是网站的拦截页面）"},
        {game::pl3, "a block page with status 200", block,
         "中国体彩网：回答的是网页而不是 JSON 数据（多半是网站的拦截页面）"},
        {game::fc3d, "an empty list", R"({"state":0,"total":0,"result":[]})",
         "中国福彩网：没有列出任何开奖数据"},
    };
    for (const test_case& c : cases) {
        SCOPED_TRACE(c.name);
        table_fixture f({111, 222, 333});
        const std::vector<draw_source> sources = test_sources(c.g);
        // Both sources' test addresses already have pageNo=1, so this yields the address the
        // update asks for first.
        const std::string first_url = with_query_value(sources.front().address, "pageNo", "1");
        fake_web web;
        web.pages[first_url] = c.page;
        // The next source lists the new draws with numbers of its own, so that what is added shows
        // where it came from.
        auto good = joined(held, fresh);
        for (source_draw& d : good)
            if (d.qs > 2020003) d.hm = 700 + d.qs % 10;
        web.pages[text_url] = text_history(good);
        const update_result r = run_source_update(c.g, sources, f.table, web.fetch(), checked);
        EXPECT_EQ(r.source, "17500");
        ASSERT_EQ(r.draws.size(), 2u);
        EXPECT_EQ(r.draws[0].hm, 704);
        // The bad page's reason is the first failure, and any later failure, such as an
        // unreachable second source, follows it.
        ASSERT_GE(r.failures.size(), 1u);
        EXPECT_EQ(r.failures[0], c.reason);

        // Alone, the bad page adds nothing.
        const update_result alone = run_source_update(c.g, {sources.front()}, f.table, web.fetch(),
                                                      {.cross_check = false, .today = checked.today});
        EXPECT_EQ(alone.result, update_result::outcome::failed);
        EXPECT_TRUE(alone.draws.empty());
    }
}

TEST(source_update, when_every_source_fails_each_reason_is_given_with_how_to_import_instead) {
    table_fixture f({111});
    fake_web web;
    const update_result r =
        run_source_update(game::pl3, test_sources(game::pl3), f.table, web.fetch(), checked);
    EXPECT_EQ(r.result, update_result::outcome::failed);
    EXPECT_TRUE(r.draws.empty());
    EXPECT_EQ(r.failures.size(), 3u);
    // The 500 address here uses a shorter range form than table_year_url, because range_digits is
    // left at the source's default.
    EXPECT_EQ(
        r.message,
        "无法在线更新体彩排列三的开奖数据，每个来源都没有成功：\n"
        "中国体彩网：无法下载 https://sporttery.test/history?gameNo=35&pageSize=3&pageNo=1：网页不存在\n"
        "17500：无法下载 http://text.test/history.txt：网页不存在\n"
        "500彩票网：无法下载 https://table.test/history.php?limit=400&start=20001&end=20366：网页不存在\n"
        "可以从别处取得开奖数据文件（每行“期号 号码”，或带表头的表格），用“数据更新”的“记事本追加导入”导入"
        "（命令行：ternivo-cli import 文件）。");
}

TEST(source_update, the_results_page_is_read_against_the_table_and_refused_whole_at_a_bad_entry) {
    table_fixture f({111, 222, 333});
    // The address is dereferenced without a check, so the fc3d sources must include one named
    // "page".
    draw_source page = *find_source(game::fc3d, "page");
    page.address = "http://page.test/3d.htm";
    const auto entries = [](const std::vector<std::string>& list) {
        std::string text = "rewarddata:";
        for (std::size_t i = 0; i < list.size(); ++i) {
            char index[32];
            // The index is 1-based and zero-padded to seven digits, for example "0000001:", and
            // each entry is followed by a space.
            std::snprintf(index, sizeof index, "%07zu:", i + 1);
            text += index + list[i] + " ";
        }
        return utf8_to_gbk(text);
    };
    fake_web web;
    // Each entry is a seven-digit draw number followed by a three-digit number, so 2020004444 is
    // draw 2020004 with number 444.
    web.pages[page.address] = entries({"2020002222", "2020003333", "2020004444", "2020005555"});
    const update_result r = run_source_update(game::fc3d, {page}, f.table, web.fetch(), checked);
    EXPECT_EQ(r.result, update_result::outcome::added);
    // 2020002 and 2020003 are already in the table and are skipped, and the page gives no dates.
    EXPECT_EQ(r.draws, without_dates({{2020004, 444, ""}, {2020005, 555, ""}}));
    // The only source given is the page, so there is nothing to check against even with
    // cross-checking on.
    EXPECT_EQ(r.message, "已从开奖数据网页添加 2 期（2020004–2020005），未能与第二个来源核对");

    // Every draw of the page held already: nothing to add.
    web.pages[page.address] = entries({"2020001111", "2020002222", "2020003333"});
    const update_result held = run_source_update(game::fc3d, {page}, f.table, web.fetch(), checked);
    EXPECT_EQ(held.result, update_result::outcome::up_to_date);
    EXPECT_EQ(held.message, "开奖数据网页没有新的开奖数据（数据截至 2020003）");

    // The bad second entry refuses the whole page, so even the valid 2020004 is not added.
    web.pages[page.address] = entries({"2020004444", "20200x5555", "2020006666"});
    const update_result bad = run_source_update(game::fc3d, {page}, f.table, web.fetch(), checked);
    EXPECT_EQ(bad.result, update_result::outcome::failed);
    EXPECT_TRUE(bad.draws.empty());
    EXPECT_EQ(bad.failures, std::vector<std::string>{
                                "开奖数据网页：开奖数据第 2 条“0000002:20200x5555”的期数或号码不是数字"});
}

TEST(source_update, a_source_paged_by_years_is_asked_back_to_the_year_of_the_tables_newest_draw) {
    table_fixture f({111, 222, 333});
    const auto held = table_draws({111, 222, 333});
    std::vector<draw_source> sources = test_sources(game::pl3);
    sources.erase(sources.begin(), sources.begin() + 2); // 500 first
    fake_web web;
    // The year 2022 is empty, yet paging continues back to 2020, the year holding the table's
    // newest draw.
    web.pages[table_year_url(2022)] = history_table({});
    web.pages[table_year_url(2021)] = history_table(draws_of(2021001, 2021002));
    web.pages[table_year_url(2020)] = history_table(joined(held, draws_of(2020004, 2020005)));
    // Today's date of 2022-01-01 makes 2022 the first year asked.
    const update_options options{.cross_check = false, .today = std::chrono::year(2022) / 1 / 1};
    // Seven digits makes the range use a four-digit year, so the addresses match table_year_url.
    sources.front().range_digits = 7;
    const update_result r = run_source_update(game::pl3, sources, f.table, web.fetch(), options);
    // The draws come back oldest first across years, while the years are asked newest first.
    EXPECT_EQ(r.draws, joined(draws_of(2020004, 2020005), draws_of(2021001, 2021002)));
    EXPECT_EQ(web.urls(),
              (std::vector<std::string>{table_year_url(2022), table_year_url(2021), table_year_url(2020)}));
}

} // namespace ternivo::shell
