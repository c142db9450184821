/*
 * Checks reading a results page and applying it to the draw table. A page is GBK text with a
 * marker, and results_data_part finds the text after it. find_results_entry finds entry n by its
 * seven-digit index. read_results_page decides which entries the table lacks and stops at the
 * first bad entry with a message. apply_results_page appends the draws in batches of
 * rows_saved_together, refreshes computed fields, and throws when a draw is listed twice with
 * different numbers or a write fails. The helpers give the page and the table the same number for
 * each draw, so the cases differ only in which draws each side holds.
 */
#include "shell/results_page.h"

#include "core/error.h"
#include "core/number_functions.h"
#include "core/text_codec.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace ternivo::shell {

namespace {

/// One entry as a page writes it, index in seven digits, draw number, drawn number.
std::string entry(int index, std::string_view qs, std::string_view hm) {
    // The index is padded with leading zeros to seven digits, so 3 becomes 0000003.
    std::string key = std::to_string(index);
    key.insert(0, 7 - key.size(), '0');
    // The draw number and the drawn number are joined with no separator, so where one ends is
    // known only by position.
    return key + ":" + std::string(qs) + std::string(hm);
}

/// A GBK results page holding the given entries (numbered from 1) between HTML cells.
std::string page_of(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string page = "<html><title>福彩3D开奖公告</title><body>rewarddata:<table>";
    for (std::size_t i = 0; i < entries.size(); ++i)
        page += "<tr><td>" + entry(static_cast<int>(i) + 1, entries[i].first, entries[i].second) +
                "</td></tr>\r\n";
    // The title and footer put other GBK text around the entries, so the reader must find the
    // entries among it.
    return utf8_to_gbk(page + "</table>开奖结果以官方公布为准</body></html>");
}

/// Entries for the draws first..last, with numbers that vary.
std::vector<std::pair<std::string, std::string>> draws(int first, int last) {
    std::vector<std::pair<std::string, std::string>> out;
    for (int qs = first; qs <= last; ++qs)
        out.emplace_back(std::to_string(qs), pad3((qs * 37) % 1000));
    return out;
}

/// A table holding exactly these draw numbers.
void hold(draw_table& table, const std::vector<std::int32_t>& numbers) {
    std::vector<draw_entry> entries;
    for (const std::int32_t qs : numbers)
        entries.push_back({qs, (qs * 37) % 1000, 0});
    // empty_replace::allow lets a replace with no entries empty the table, which the empty-table
    // case needs.
    import_draws(table, entries, import_mode::replace, lwr_settings{}, empty_replace::allow);
}

std::vector<std::int32_t> qs_of(const std::vector<draw_entry>& entries) {
    std::vector<std::int32_t> out;
    for (const draw_entry& e : entries)
        out.push_back(e.qs);
    return out;
}

std::vector<std::int32_t> range(std::int32_t first, std::int32_t last) {
    std::vector<std::int32_t> out;
    for (std::int32_t qs = first; qs <= last; ++qs)
        out.push_back(qs);
    return out;
}

} // namespace

TEST(results_page, data_part_and_entries_are_found_anywhere_after_the_marker) {
    // Without the rewarddata: marker there is no data part, even though an entry is present.
    EXPECT_FALSE(results_data_part("0000001:2024001123"));
    // The entry before the marker is ignored. Entry 2 is found after junk text and before entry 1,
    // so entries need not come in index order.
    const std::string page = "x 0000002:2024002456 rewarddata: junk0000002:2024002456<br>0000001:2024001123";
    const auto data = results_data_part(page);
    ASSERT_TRUE(data);
    const auto first = find_results_entry(*data, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text, "0000001:2024001123");
    EXPECT_EQ(first->qs_text, "2024001");
    EXPECT_EQ(first->hm_text, "123");
    EXPECT_EQ(find_results_entry(*data, 2)->qs_text, "2024002");
    EXPECT_FALSE(find_results_entry(*data, 3));
    // An entry cut short by the end of the page keeps what is there.
    const auto cut = find_results_entry("0000001:20240", 1);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->qs_text, "20240");
    EXPECT_EQ(cut->hm_text, "");
    // Entries written without a gap end where the next index starts; digits that start no index
    // make the drawn number longer than three digits.
    const std::string_view joined = "0000001:20240011230000002:20240024561 0000003:2024003";
    // Entry 1 ends exactly where 0000002: begins, so it is not marked longer.
    EXPECT_FALSE(find_results_entry(joined, 1)->longer);
    const auto longer = find_results_entry(joined, 2);
    // Entry 2 is followed by a digit and a blank, not by an index. That extra 1 marks it longer,
    // while hm_text keeps the first three digits.
    EXPECT_TRUE(longer->longer);
    EXPECT_EQ(longer->text, "0000002:20240024561");
    EXPECT_EQ(longer->hm_text, "456");
    // Entry 3 ends the text with no number at all, and is not marked longer either.
    EXPECT_FALSE(find_results_entry(joined, 3)->longer);
}

TEST(results_page, draws_to_append_for_a_table) {
    struct test_case {
        const char* name;
        std::vector<std::int32_t> table;
        std::vector<std::pair<std::string, std::string>> page;
        std::vector<std::int32_t> appended;
    };
    // prediction_qs numbers a prediction row kept at the end of the table.
    constexpr std::int32_t p = prediction_qs;
    // This page lacks 2020003 and puts 2020090 among older draws, so it is both out of order and
    // gapped.
    const std::vector<std::pair<std::string, std::string>> out_of_order = {
        {"2020001", "111"}, {"2020002", "222"}, {"2020090", "900"},
        {"2020004", "444"}, {"2020005", "555"}, {"2020006", "666"}};
    // Each case gives the table's draws, the page's entries numbered from 1, and the draws
    // expected to be appended, in page order.
    const std::vector<test_case> cases = {
        {"entry 1 held, table complete to the page's last draw",
         range(2020001, 2020005),
         draws(2020001, 2020005),
         {}},
        {"entry 1 held, two newer draws",
         range(2020001, 2020005),
         draws(2020001, 2020007),
         {2020006, 2020007}},
        {"entry 1 older than the table: appended, the rest one by one",
         range(2020003, 2020005),
         draws(2020001, 2020006),
         {2020001, 2020002, 2020006}},
        // Only entries of held draws are passed over: one among them that the table lacks (here
        // out of order) is taken.
        {"entry 1 held: every entry the table lacks is taken",
         range(2020001, 2020005),
         out_of_order,
         {2020090, 2020006}},
        {"a prediction row at the end is not counted",
         [&] {
             auto t = range(2020001, 2020005);
             t.push_back(p);
             return t;
         }(),
         out_of_order,
         {2020090, 2020006}},
        {"nor a row 9999998 before it",
         [&] {
             auto t = range(2020001, 2020005);
             t.push_back(9999998);
             t.push_back(p);
             return t;
         }(),
         out_of_order,
         {2020090, 2020006}},
        {"entry 1 held in the middle of the table",
         range(2020001, 2020005),
         draws(2020003, 2020006),
         {2020006}},
        {"a page that lacks draws the table holds passes over no new draw",
         range(2020001, 2020005),
         {{"2020001", "111"}, {"2020003", "333"}, {"2020005", "555"}, {"2020006", "666"}, {"2020007", "777"}},
         {2020006, 2020007}},
        {"a draw the table lacks among held ones is taken, though the page lacks a later one",
         [&] {
             auto t = range(2020001, 2020010);
             t.erase(t.begin() + 4); // 2020005 missing
             return t;
         }(),
         {{"2020001", "111"},
          {"2020002", "222"},
          {"2020003", "333"},
          {"2020004", "444"},
          {"2020005", "555"},
          {"2020006", "666"},
          {"2020008", "888"},
          {"2020009", "999"},
          {"2020010", "000"}},
         {2020005}},
        {"a draw repeated on the page with its number is appended once",
         range(2020001, 2020002),
         {{"2020003", "333"}, {"2020003", "333"}, {"2020004", "444"}},
         {2020003, 2020004}},
        {"an empty table takes every entry", {}, draws(2020001, 2020004), range(2020001, 2020004)},
        {"a page without entry 1 adds nothing", range(2020001, 2020002), {}, {}},
    };
    // Each case builds its own fixture, so no table carries over from the case before.
    for (const test_case& c : cases) {
        testing::table_fixture f;
        hold(f.table, c.table);
        // read_results_page only reads: it gives the draws to append and any stop message.
        const results_reading r = read_results_page(page_of(c.page), f.table);
        EXPECT_EQ(qs_of(r.draws), c.appended) << c.name;
        EXPECT_FALSE(r.stop_message) << c.name;
    }
}

TEST(results_page, the_draw_of_an_appended_entry_keeps_its_number_and_index) {
    testing::table_fixture f;
    hold(f.table, range(2020001, 2020002));
    const results_reading r =
        read_results_page(page_of({{"2020001", "001"}, {"2020002", "002"}, {"2020003", "007"}}), f.table);
    ASSERT_EQ(r.draws.size(), 1u);
    EXPECT_EQ(r.draws[0].qs, 2020003);
    EXPECT_EQ(r.draws[0].hm, 7);
    // line is the entry's index on the page, here 3.
    EXPECT_EQ(r.draws[0].line, 3);
}

TEST(results_page, an_entry_not_made_of_digits_stops_the_reading_there) {
    struct test_case {
        std::pair<std::string, std::string> bad;
        const char* named;
    };
    // The bad entries use a letter O for a zero, a letter in the number, a sign, full-width digits
    // and too many digits. For 9999999, 8888888 and 0 the message names the draw number rather
    // than quoting the entry. The last two cases produce the same entry text, since the draw
    // number is always its first seven digits.
    const std::vector<test_case> cases = {
        {{"202O008", "123"}, "“0000003:202O008123”"},
        {{"2020008", "12a"}, "“0000003:202000812a”"},
        {{"-202000", "123"}, "“0000003:-202000123”"},
        {{"9999999", "123"}, "期数 9999999"},
        {{"8888888", "123"}, "期数 8888888"},
        {{"0000000", "123"}, "期数 0"},
        {{"２０２０００８", "１２３"}, "“0000003:２０２０００８１２３”的期数或号码不是数字"},
        {{"2020008", "1234"}, "“0000003:20200081234”的号码多于三位数字"},
        {{"20200081", "234"}, "“0000003:20200081234”的号码多于三位数字"},
    };
    for (const test_case& c : cases) {
        testing::table_fixture f;
        hold(f.table, range(2020001, 2020005));
        // Two good new draws come before the bad third entry and one after it. The reading keeps
        // the first two and never reaches 2020009.
        auto page = draws(2020006, 2020007);
        page.push_back(c.bad);
        page.emplace_back("2020009", "999");
        const results_reading r = read_results_page(page_of(page), f.table);
        EXPECT_EQ(qs_of(r.draws), (std::vector<std::int32_t>{2020006, 2020007})) << c.named;
        ASSERT_TRUE(r.stop_message) << c.named;
        EXPECT_NE(r.stop_message->find("第 3 条"), std::string::npos) << *r.stop_message;
        EXPECT_NE(r.stop_message->find(c.named), std::string::npos) << *r.stop_message;
        // The message must convert back to GBK, so a quoted entry must end on a whole character.
        // The full-width digits test this.
        EXPECT_NO_THROW(utf8_to_gbk(*r.stop_message)) << "whole characters only: " << c.named;
    }
}

TEST(results_page, a_page_listing_a_draw_twice_with_different_numbers_is_refused_whole) {
    struct test_case {
        std::vector<std::pair<std::string, std::string>> page;
        const char* named;
    };
    // In the second case the table's 2020002 holds 074, by the formula in hold. Entry 2 agrees
    // with it and entry 3 is the clash.
    const std::vector<test_case> cases = {
        {{{"2020003", "333"}, {"2020004", "444"}, {"2020003", "334"}}, "第 1 条和第 3 条都是第 2020003 期"},
        // A draw the table holds, listed twice after a new one.
        {{{"2020003", "333"}, {"2020002", "074"}, {"2020002", "075"}}, "第 2 条和第 3 条都是第 2020002 期"},
    };
    for (const test_case& c : cases) {
        testing::table_fixture f;
        hold(f.table, range(2020001, 2020002));
        // The refusal must leave every row as it was, with nothing appended, not even a new draw
        // listed before the clash.
        const auto before = testing::rows_of(f.table);
        std::string message;
        try {
            apply_results_page(f.table, page_of(c.page), lwr_settings{});
        } catch (const error& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.named), std::string::npos) << message;
        EXPECT_EQ(testing::rows_of(f.table), before) << c.named;
    }
}

TEST(results_page, rows_after_a_draw_put_in_among_older_ones_are_refreshed) {
    struct test_case {
        const char* name;
        std::vector<std::int32_t> table;
        std::vector<std::pair<std::string, std::string>> page;
        std::size_t added;
    };
    std::vector<std::int32_t> gap = range(2020001, 2020030);
    // The later index is erased first, so index 4 still points at 2020005 afterwards.
    gap.erase(gap.begin() + 6); // 2020007
    gap.erase(gap.begin() + 4); // 2020005
    std::vector<std::int32_t> gap_and_prediction = gap;
    gap_and_prediction.push_back(prediction_qs);
    const auto newest_first = [] {
        // The page lists 2020030 first and 2020001 last, into an empty table.
        auto page = draws(2020001, 2020030);
        std::reverse(page.begin(), page.end());
        return page;
    };
    const auto older_last = [] {
        auto page = draws(2020011, 2020025);
        // 2020004 is older than the table's first draw, 2020011, so it must go in before every
        // held row.
        page.emplace_back("2020004", "444");
        return page;
    };
    // Gap case: 2020005, 2020007, 2020031 and 2020032 make 4. Older-draw case: 2020021 to 2020025
    // plus 2020004 make 6.
    const std::vector<test_case> cases = {
        {"missing draws filled in", gap, draws(2020001, 2020032), 4},
        {"and before a prediction row", gap_and_prediction, draws(2020001, 2020032), 4},
        {"a page listing the newest draw first", {}, newest_first(), 30},
        {"an older draw listed last", range(2020011, 2020020), older_last(), 6},
    };
    for (const test_case& c : cases) {
        testing::table_fixture f;
        hold(f.table, c.table);
        // apply_results_page returns the number of rows added.
        EXPECT_EQ(apply_results_page(f.table, page_of(c.page), lwr_settings{}), c.added) << c.name;
        const auto updated = testing::rows_of(f.table);
        // Computing every field again from scratch must give the rows that apply left. So the rows
        // after an older draw put in must have been refreshed too.
        refresh_all_computed_fields(f.table, lwr_settings{});
        ASSERT_EQ(f.table.row_count(), updated.size()) << c.name;
        for (std::size_t i = 0; i < updated.size(); ++i)
            EXPECT_TRUE(f.table.row(i).operator==(updated[i])) << c.name << " row " << i;
    }
}

TEST(results_page, a_page_without_the_marker_or_in_no_gbk_is_refused) {
    testing::table_fixture f;
    hold(f.table, range(2020001, 2020002));
    // With the marker missing the page is refused, even though an entry is present.
    EXPECT_THROW(read_results_page(utf8_to_gbk("<html>暂无数据 0000001:2020003123</html>"), f.table), error);
    // Bytes that are no GBK text make the page refused.
    EXPECT_THROW(read_results_page("rewarddata:\xff\xff 0000001:2020003123", f.table), error);
}

TEST(results_page, appended_rows_carry_their_computed_fields_and_a_bad_entry_keeps_the_rows_before) {
    // The table starts with five draws, 123, 456, 789, 5 and 0, numbered from 2020001 as the fresh
    // table below assumes.
    testing::table_fixture f({123, 456, 789, 5, 0});
    auto page = draws(2020001, 2020008);
    // The ninth entry has a letter in its draw number. Reading stops after adding 2020006 to
    // 2020008, three draws, which the message must report.
    page.emplace_back("20200x9", "111");
    std::string message;
    try {
        apply_results_page(f.table, page_of(page), lwr_settings{});
    } catch (const error& e) {
        message = e.what();
    }
    EXPECT_NE(message.find("“0000009:20200x9111”"), std::string::npos) << message;
    EXPECT_NE(message.find("此前已添加 3 期"), std::string::npos) << message;

    // The table and its file hold the same rows, with the fields a full import computes.
    testing::table_fixture fresh;
    std::vector<draw_entry> all;
    for (const int hm : {123, 456, 789, 5, 0})
        all.push_back({static_cast<std::int32_t>(2020001 + all.size()), hm, 0});
    for (std::int32_t qs = 2020006; qs <= 2020008; ++qs)
        all.push_back({qs, (qs * 37) % 1000, 0});
    // A full replace import computes every field from the whole list. The appended rows are
    // compared against this.
    import_draws(fresh.table, all, import_mode::replace, lwr_settings{});
    const auto expect_rows = [&](const draw_table& t, const char* which) {
        ASSERT_EQ(t.row_count(), all.size()) << which;
        for (std::size_t i = 0; i < all.size(); ++i)
            EXPECT_TRUE(t.row(i).operator==(fresh.table.row(i))) << which << " row " << i;
    };
    expect_rows(f.table, "table");
    // Applying the page again adds nothing, since every draw is now held.
    EXPECT_EQ(apply_results_page(f.table, page_of(draws(2020001, 2020008)), lwr_settings{}), 0u);
    // Closing the table and opening the file again checks that the rows were saved, not only held
    // in memory.
    f.table.close();
    draw_table stored;
    stored.open(f.folder.path() / "database", "3dbasedata.db");
    expect_rows(stored, "file");
}

TEST(results_page, a_page_of_more_draws_than_one_batch_lands_whole) {
    testing::table_fixture f;
    // One row more than two batches, so the last batch holds a single row.
    const std::int32_t count = static_cast<std::int32_t>(2 * rows_saved_together + 1);
    EXPECT_EQ(apply_results_page(f.table, page_of(draws(2020001, 2020000 + count)), lwr_settings{}),
              static_cast<std::size_t>(count));
    std::vector<draw_row> added;
    for (std::size_t i = 0; i < f.table.row_count(); ++i)
        added.push_back(f.table.row(i));
    // Computing every field again must leave every row unchanged, so each batch was computed with
    // the rows of the batches before it.
    refresh_all_computed_fields(f.table, lwr_settings{});
    for (std::size_t i = 0; i < added.size(); ++i)
        ASSERT_TRUE(f.table.row(i).operator==(added[i])) << i;
    f.table.close();
    draw_table stored;
    stored.open(f.folder.path() / "database", "3dbasedata.db");
    EXPECT_EQ(stored.row_count(), static_cast<std::size_t>(count));
    // The last stored row is the page's last draw, 2020000 + count.
    EXPECT_EQ(stored.row(stored.row_count() - 1).qs(), 2020000 + count);
}

// A full disk is made by the limit on a file's size, which Windows does not have.
#ifndef _WIN32
TEST(results_page, an_update_stopped_by_a_full_disk_tells_how_many_draws_it_kept) {
    testing::table_fixture f;
    // Once the first batch is saved the disk is full: no file may grow any more.
    struct full_disk {
        rlimit before{};
        // Ignoring SIGXFSZ makes a write past the size limit fail with an error instead of ending
        // the process. The old handler is kept for the destructor.
        void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
        // The current limits are saved so the destructor can put them back.
        full_disk() { getrlimit(RLIMIT_FSIZE, &before); }
        void fill(std::uintmax_t size) const {
            rlimit full = before;
            // Only the soft limit is changed. Setting it to the current largest size lets no file
            // grow any further.
            full.rlim_cur = size;
            setrlimit(RLIMIT_FSIZE, &full);
        }
        // Puts back the limit and the signal handler however the test ends, so later tests can
        // write files again.
        ~full_disk() {
            setrlimit(RLIMIT_FSIZE, &before);
            std::signal(SIGXFSZ, handler);
        }
    } disk;
    bool filled = false;
    // No file of the table (the table file, its write-ahead log and the log's index) may grow
    // past the largest of them.
    const auto largest_file = [&] {
        std::uintmax_t largest = 0;
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::path file = f.table.file_path();
            file += suffix;
            std::error_code ec;
            const std::uintmax_t size = std::filesystem::file_size(file, ec);
            // A file that does not exist sets ec and is skipped instead of throwing.
            if (!ec) largest = std::max(largest, size);
        }
        return largest;
    };
    f.table.set_change_listener([&] {
        // std::exchange sets filled and returns its old value, so only the first call of the
        // listener lowers the limit, to the sizes the files have at that moment.
        if (!std::exchange(filled, true)) disk.fill(largest_file());
    });
    std::string message;
    try {
        apply_results_page(f.table, page_of(draws(2020001, 2020000 + 2 * rows_saved_together)),
                           lwr_settings{});
    } catch (const error& e) {
        message = e.what();
    }
    f.table.set_change_listener({});
    // Two full batches were sent and the second could not be written. The message must count
    // exactly one batch as kept.
    EXPECT_NE(message.find("此前已添加 " + std::to_string(rows_saved_together) + " 期"), std::string::npos)
        << message;
    EXPECT_EQ(f.table.row_count(), rows_saved_together);
    f.table.close();
    draw_table stored;
    stored.open(f.folder.path() / "database", "3dbasedata.db");
    // The file, opened again, holds the same single batch, so the failed batch left no rows
    // behind.
    EXPECT_EQ(stored.row_count(), rows_saved_together);
}
#endif

} // namespace ternivo::shell
