#pragma once

// Pages of the draw sources written by hand in the layouts the services answer with, for the
// readers and the update run.

#include "core/number_functions.h"
#include "core/text_codec.h"
#include "shell/source_listing.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace ternivo::testing {

using shell::source_draw;

/// The date `in_year - 1` days after New Year of the draw's year: a date that fits its number.
inline std::string date_of(std::int32_t qs) {
    using namespace std::chrono;
    const sys_days day = sys_days(year(qs / 1000) / January / 1) + days(qs % 1000 - 1);
    const year_month_day ymd(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

/// Draws first..last of one year, with numbers that vary and dates that fit.
inline std::vector<source_draw> draws_of(std::int32_t first, std::int32_t last) {
    std::vector<source_draw> out;
    for (std::int32_t qs = first; qs <= last; ++qs)
        out.push_back({qs, (qs * 37) % 1000, date_of(qs)});
    return out;
}

inline std::string digits_with(std::int32_t hm, const char* gap) {
    const std::string d = pad3(hm);
    return std::string(1, d[0]) + gap + d[1] + gap + d[2];
}

inline std::string newest_first_json(const std::vector<source_draw>& draws, const auto& entry) {
    std::string list;
    for (auto it = draws.rbegin(); it != draws.rend(); ++it)
        list += (list.empty() ? std::string() : std::string(",")) + entry(*it);
    return list;
}

/// 福彩3D's draw notices, newest first (the draws are given oldest first).
inline std::string cwl_page(const std::vector<source_draw>& draws, std::int64_t total) {
    const std::string list = newest_first_json(draws, [](const source_draw& d) {
        const std::string date = d.date.empty() ? "" : R"("date":")" + d.date + R"j((六)","week":"六",)j";
        return R"({"name":"3d","code":")" + std::to_string(d.qs) + R"(","detailsLink":"/c/x.shtml",)" + date +
               R"("red":")" + digits_with(d.hm, ",") +
               R"(","blue":"","sales":"51234566","poolmoney":"","prizegrades":[{"type":1,"typenum":"8921",)"
               R"("typemoney":"1040"},{"type":2,"typenum":"0","typemoney":"346"}]})";
    });
    return R"({"state":0,"message":"查询成功","total":)" + std::to_string(total) +
           R"(,"pageNum":1,"pageNo":1,"pageSize":100,"Tflag":0,"result":[)" + list + "]}";
}

/// 排列三's draw history, newest first, draw numbers in five digits.
inline std::string sporttery_page(const std::vector<source_draw>& draws, std::int64_t total) {
    const std::string list = newest_first_json(draws, [](const source_draw& d) {
        return R"({"lotteryGameName":"排列3","lotteryDrawNum":")" + std::to_string(d.qs).substr(2) +
               R"(","lotteryDrawResult":")" + digits_with(d.hm, " ") + R"(","lotteryDrawTime":")" + d.date +
               R"(","lotteryUnsortDrawresult":")" + digits_with(d.hm, " ") + R"(","prizeLevelList":[]})";
    });
    return R"({"dataFrom":"","emptyFlag":false,"errorCode":"0","errorMessage":"处理成功","success":true,)"
           R"("value":{"list":[)" +
           list + R"(],"pageNo":1,"pageSize":100,"pages":1,"total":)" + std::to_string(total) + "}}";
}

/// A full history as text, oldest first: `期号 日期 百 十 个` and more fields, CR LF.
inline std::string text_history(const std::vector<source_draw>& draws) {
    std::string text;
    for (const source_draw& d : draws)
        text += std::to_string(d.qs) + " " + d.date + " " + digits_with(d.hm, " ") + " 0 1 2 3 4 5\r\n";
    return text;
}

/// A GB2312 history table, newest first.
inline std::string history_table(const std::vector<source_draw>& draws) {
    std::string html =
        "<html><head><title>福彩3D历史开奖</title></head><body><table id=\"tablelist\">"
        "<tr class=\"th\"><td>期号</td><td>开奖号码</td><td>和值</td><td>开奖日期</td></tr>\r\n";
    for (auto it = draws.rbegin(); it != draws.rend(); ++it)
        html += "<tr class=\"t_tr1\"><!--<td>2</td>--><td>" + std::to_string(it->qs) +
                "</td><td class=\"cfont2\">" + digits_with(it->hm, " ") + "</td><td>" +
                std::to_string(it->hm / 100 + it->hm / 10 % 10 + it->hm % 10) + "</td><td>" + it->date +
                "</td></tr>\r\n";
    return utf8_to_gbk(html + "</table><p>开奖结果以官方公布为准</p></body></html>");
}

} // namespace ternivo::testing
