/*
 * Tests `read_source_page` on each source's page format: cwl and sporttery JSON, the 17500 text
 * history and the 500 HTML table. `source_of` looks up a source by game and name. `refusal` turns
 * a thrown `error` into its message. `huge_page` builds a page with a very large number of rows.
 * The tests check the draws that are read, the totals, the 2005 start of the 3D file, the messages
 * for each kind of bad page, and the row limit.
 */
#include "shell/source_readers.h"

#include "core/error.h"
#include "support/source_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ternivo::shell {

namespace {

using testing::cwl_page;
using testing::date_of;
using testing::draws_of;
using testing::history_table;
using testing::sporttery_page;
using testing::text_history;

draw_source source_of(game g, std::string_view name) {
    // `value()` throws `std::bad_optional_access` when no source has that name, so a misspelt name
    // fails the test instead of reading with some other source.
    return find_source(g, name).value();
}

/// The message a page is refused with; empty when it is read.
std::string refusal(const draw_source& source, std::string_view page) {
    // Only `ternivo::error` is caught, so any other exception still fails the test.
    try {
        read_source_page(source, page);
    } catch (const error& e) {
        return e.what();
    }
    return {};
}

/// `count` lines of the page each format repeats for its rows.
std::string huge_page(source_format format, std::size_t count) {
    std::string page;
    // This reserves room for rows of up to 80 bytes each before a million appends.
    page.reserve(count * 80);
    // `between` goes only between rows, so the JSON arrays get no trailing comma. The text format
    // passes an empty separator because its row already ends in a newline.
    const auto repeat = [&](std::string_view row, std::string_view between) {
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) page += between;
            page += row;
        }
    };
    switch (format) {
    case source_format::cwl:
        // The opening of each wrapper is assigned before `repeat` appends the rows after it.
        page = R"({"state":0,"result":[)";
        repeat(R"({"name":"3d","code":"2026001","red":"3,7,7"})", ",");
        page += "]}";
        break;
    case source_format::sporttery:
        page = R"({"success":true,"value":{"list":[)";
        repeat(R"({"lotteryDrawNum":"26001","lotteryDrawResult":"3 7 7"})", ",");
        page += "]}}";
        break;
    case source_format::text_history:
        repeat("2026001 2026-01-01 3 7 7\n", "");
        break;
    case source_format::history_table:
        repeat(R"(<tr class="t_tr1"><td>2026001</td><td class="cfont2">3 7 7</td></tr>)", "\n");
        break;
    // This format has no repeated row here, so it gives an empty page.
    case source_format::results_page:
        break;
    }
    return page;
}

} // namespace

TEST(source_readers, each_reader_reads_the_draws_of_its_page_oldest_first_with_their_dates) {
    struct test_case {
        game g;
        const char* source;
        std::string page;
        std::vector<source_draw> expected;
    };
    // The draws are oldest first, and each case expects them back in that order whatever order its
    // page writes them in.
    const std::vector<source_draw> fc3d = draws_of(2026152, 2026154);
    const std::vector<source_draw> pl3 = draws_of(2025198, 2025200);
    const std::vector<test_case> cases = {
        {game::fc3d, "cwl", cwl_page(fc3d, 7800), fc3d},
        {game::pl3, "sporttery", sporttery_page(pl3, 7600), pl3},
        {game::fc3d, "17500", text_history(fc3d), fc3d},
        {game::pl3, "17500", text_history(pl3), pl3},
        {game::fc3d, "500", history_table(fc3d), fc3d},
        {game::pl3, "500", history_table(pl3), pl3},
        // A UTF-8 byte order mark and blank lines are passed over.
        {game::fc3d, "17500", "\xEF\xBB\xBF\r\n" + text_history(fc3d) + "\r\n\r\n", fc3d},
        // The digits of a text line may also be one field.
        {game::fc3d, "17500", "2026152 2026-06-01 377\n", {{2026152, 377, "2026-06-01"}}},
        // A notice without a date keeps the draw, with no date.
        {game::fc3d,
         "cwl",
         R"({"state":0,"result":[{"red":"0 0 7","code":"2026009","name":"3d"}]})",
         {{2026009, 7, ""}}},
        {game::fc3d, "cwl", R"({"state":0,"total":0,"result":[]})", {}},
    };
    for (const test_case& c : cases) {
        // Each failure is labelled with the source and the first 60 bytes of its page.
        SCOPED_TRACE(std::string(c.source) + " " + c.page.substr(0, 60));
        const source_listing listing = read_source_page(source_of(c.g, c.source), c.page);
        EXPECT_EQ(listing.draws, c.expected);
    }
    // `total` is the count the page states about itself (7800 or 7600 here), not the number of
    // rows read, which is three.
    EXPECT_EQ(read_source_page(source_of(game::fc3d, "cwl"), cwl_page(fc3d, 7800)).total, 7800);
    EXPECT_EQ(read_source_page(source_of(game::pl3, "sporttery"), sporttery_page(pl3, 7600)).total, 7600);
}

TEST(source_readers, the_3d_history_file_is_used_from_2005_on) {
    // 17500's 3D file starts in 2002, before the national game, and numbers 2004 its own way.
    std::string file = "2002001 2002-01-01 1 2 3\r\n2003150 2003-06-01 4 5 6\r\n";
    file += "2004284 2004-10-17 0 0 1 local\r\n2004359 2004-12-31 0 0 2\r\n";
    file += text_history(draws_of(2005001, 2005003));
    // For the 3D file, every line before 2005 is left out, including the 2004 line that has an
    // extra field.
    const source_listing listing = read_source_page(source_of(game::fc3d, "17500"), file);
    EXPECT_EQ(listing.draws, draws_of(2005001, 2005003));
    // 排列三's file is taken whole.
    EXPECT_EQ(read_source_page(source_of(game::pl3, "17500"), file).draws.size(), 7u);
}

TEST(source_readers, bad_pages_are_refused_naming_the_source_and_the_reason) {
    struct test_case {
        game g;
        const char* source;
        std::string page;
        std::string message;
    };
    const std::string block_page = "<!DOCTYPE html><html><head><title>访问验证</title></head><body>请开启 "
                                   "JavaScript 后访问</body></html>";
    // There are 10,000 levels of nesting, both at the top and inside a list entry, and both must
    // stop at the limit of 32.
    const std::string deep = std::string(10'000, '[') + std::string(10'000, ']');
    const std::string deep_in_list =
        R"({"state":0,"result":[{"red":)" + std::string(10'000, '[') + std::string(10'000, ']') + "}]}";
    const std::string ssq =
        R"j({"state":0,"message":"查询成功","total":1,"result":[{"name":"ssq","code":"2026068","date":"2026-06-14(日)",)j"
        R"("red":"01,05,12,20,27,33","blue":"09"}]})";
    const std::string with_blue = R"({"state":0,"result":[{"code":"2026154","red":"3,7,7","blue":"09"}]})";
    auto backwards = draws_of(2026152, 2026154);
    std::swap(backwards[0], backwards[1]); // listed 2026154, 2026152, 2026153
    auto skipping = draws_of(2024357, 2024358);
    // The listing jumps from 2024358 to 2026001, so the whole of 2025 is skipped.
    skipping.push_back({2026001, 123, "2026-01-01"});
    auto late = draws_of(2026152, 2026154);
    // 2026-05-01 is day 121, which is before draw 154 could fall, so the date does not fit.
    late[2].date = "2026-05-01";
    auto wrong_year = draws_of(2026152, 2026154);
    wrong_year[0].date = "2025-06-01";
    auto not_a_day = draws_of(2026040, 2026041);
    not_a_day[0].date = "2026-02-30";
    auto twice = draws_of(2026152, 2026153);
    // The last draw is listed twice.
    twice.push_back(twice.back());
    const std::string pl5 = R"({"success":true,"value":{"list":[{"lotteryDrawNum":"25200",)"
                            R"("lotteryDrawResult":"2 1 1 3 4","lotteryDrawTime":"2025-07-29"}]}})";

    const std::vector<test_case> cases = {
        {game::fc3d, "cwl", block_page, "中国福彩网：回答的是网页而不是 JSON 数据（多半是网站的拦截页面）"},
        {game::fc3d, "cwl", deep, "中国福彩网：JSON 数据嵌套超过 32 层，不是开奖数据"},
        {game::fc3d, "cwl", deep_in_list, "中国福彩网：JSON 数据嵌套超过 32 层，不是开奖数据"},
        {game::fc3d, "cwl", R"({"state":0,"result":[{"code":"2026001",)",
         "中国福彩网：回答不是有效的 JSON 数据（第 40 个字节处有误）"},
        {game::fc3d, "cwl", R"({"state":1,"message":"系统繁忙"})", "中国福彩网：服务拒绝了查询（系统繁忙）"},
        {game::fc3d, "cwl", R"({"state":0,"total":0})", "中国福彩网：回答中没有开奖数据列表（缺少“result”）"},
        {game::fc3d, "cwl", ssq, "中国福彩网：这是双色球的开奖数据，不是福彩3D的"},
        {game::fc3d, "cwl", with_blue, "中国福彩网：第 2026154 期有蓝球号码“09”，不是福彩3D的开奖"},
        {game::fc3d, "cwl", R"({"state":0,"result":[{"code":"2026154","red":"3-7-7"}]})",
         "中国福彩网：第 2026154 期的号码“3-7-7”不是三个数字，不是福彩3D的开奖"},
        {game::fc3d, "cwl", R"({"state":0,"result":[{"code":"第154期","red":"377"}]})",
         "中国福彩网：第 1 条的期号“第154期”不是期号"},
        {game::fc3d, "cwl", cwl_page(backwards, 3), "中国福彩网：期号顺序错乱：2026152 之后是 2026153"},
        {game::fc3d, "cwl", cwl_page(skipping, 3), "中国福彩网：期号跳过了一年：2024358 之后是 2026001"},
        {game::fc3d, "cwl", cwl_page(late, 3), "中国福彩网：第 2026154 期的开奖日期 2026-05-01 与期号不符"},
        {game::fc3d, "cwl", cwl_page(wrong_year, 3),
         "中国福彩网：第 2026152 期的开奖日期 2025-06-01 与期号不符"},
        {game::fc3d, "cwl", cwl_page(not_a_day, 2),
         "中国福彩网：第 2026040 期的开奖日期“2026-02-30”不是日历上的日期"},
        {game::fc3d, "cwl", cwl_page(twice, 3), "中国福彩网：第 2026153 期列出了两次"},
        {game::pl3, "sporttery", pl5,
         "中国体彩网：第 2025200 期的号码“2 1 1 3 4”有五个数字，是排列五的开奖，不是排列三的"},
        {game::pl3, "sporttery", block_page,
         "中国体彩网：回答的是网页而不是 JSON 数据（多半是网站的拦截页面）"},
        {game::pl3, "sporttery", R"({"success":false,"errorCode":"9","errorMessage":"请求过于频繁"})",
         "中国体彩网：服务拒绝了查询（请求过于频繁）"},
        {game::fc3d, "17500", block_page, "17500：回答的是网页而不是开奖数据文本（多半是网站的拦截页面）"},
        {game::fc3d, "17500", "2026152 2026-06-01 3 7 7\n2026153 2026-06-02 3 x 7 1 2\n",
         "17500：第 2 行“2026153 2026-06-02 3 x 7 1 2”不是“期号 日期 百 十 个”"},
        {game::fc3d, "17500", "2026152 06/01/2026 3 7 7\n",
         "17500：第 1 行“2026152 06/01/2026 3 7 7”不是“期号 日期 百 十 个”"},
        {game::fc3d, "500", history_table({{2026154, 123, "2026-06-02"}}),
         "500彩票网：第 2026154 期的开奖日期 2026-06-02 与期号不符"},
        {game::fc3d, "500",
         utf8_to_gbk(R"(<tr class="t_tr1"><td>2026154</td><td class="cfont2">1 2 3 4 5</td></tr>)"),
         "500彩票网：第 2026154 期的号码“1 2 3 4 5”不是三个数字"},
        {game::fc3d, "500", "<tr class=\"t_tr1\"><td>2026154</td><td class=\"cfont2\">\xFF\xFF</td></tr>",
         "500彩票网：下载的网页不是 GBK 编码的文本"},
    };
    for (const test_case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " " + c.page.substr(0, 80));
        // Only the start of the message is compared, so a reader may add more after the source
        // title and the reason.
        EXPECT_EQ(refusal(source_of(c.g, c.source), c.page).substr(0, c.message.size()), c.message);
    }
}

TEST(source_readers, a_page_of_a_million_rows_is_refused_before_it_is_read_whole) {
    // Every reader that has rows must give the row-limit message, not a parse error, for a page
    // with a million rows.
    for (const auto& [g, name] : {std::pair{game::fc3d, "cwl"}, std::pair{game::pl3, "sporttery"},
                                  std::pair{game::fc3d, "17500"}, std::pair{game::fc3d, "500"}}) {
        SCOPED_TRACE(name);
        const draw_source source = source_of(g, name);
        const std::string message = refusal(source, huge_page(source.format, 1'000'000));
        // The message begins with the source's `title`, which is the same prefix the refusals
        // above use.
        EXPECT_EQ(message, source.title + "：列出的开奖数据超过 50000 条，不是开奖数据网页，已放弃读取");
    }
}

} // namespace ternivo::shell
