/*
 * Drives the application session through session_fixture, whose folder, settings store and session
 * are shared by every check. start() reads settings and opens the 3D table.
 * prepare_table_for_first_show removes the prediction row and positions the cursor.
 * fill_history_when_empty seeds an empty table from the checksummed files under
 * share/ternivo/history. switch_game closes one game's table and opens the other's, filling it the
 * same way when it is empty. Help planning, table-change listeners and the notice fetched through
 * an injected page source are checked on the same session.
 */
#include "core/draw_text_file.h"
#include "session_fixture.h"
#include "support/scripted_pages.h"
#include "support/shipped_history.h"

#include "core/error.h"
#include "core/shipped_history.h"
#include "core/text_codec.h"
#include "shell/command_bar.h"
#include "shell/help_page.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace ternivo::shell {

using testing::session_fixture;

namespace {

// Wraps the shared helper. The final damage case relies on what it writes matching the checksum
// record beside the file, because that case expects the file to pass the checksum and fail only on
// its content.
void ship(const std::filesystem::path& folder, const std::string& name, const std::string& text) {
    testing::ship_history(folder, name, text);
}

} // namespace

// A stored qs of 9 comes back as the first member of lwr, with 1 and 3 as the rest, and after
// start hotcs reads 3.
TEST(app_session, start_reads_settings_and_opens_the_3d_table) {
    session_fixture f;
    f.settings.set_int("qs", 9);
    f.start();
    EXPECT_EQ(f.session.lwr(), (lwr_settings{9, 1, 3}));
    EXPECT_EQ(f.settings.get_int("hotcs"), 3);
    EXPECT_EQ(f.session.game_name(), "福彩3D");
    EXPECT_TRUE(f.session.table().is_open());
    EXPECT_EQ(f.session.table().file_path(), f.folder.path() / "data" / "database" / "3dbasedata.db");
}

TEST(app_session, first_show_deletes_the_prediction_row_and_stands_36_rows_back) {
    struct test_case {
        int draws;
        std::size_t expected_cursor;
    };
    // The cursor stands at draws - 1 - 36, but never below 0. With 50 draws that is 49 - 36 = 13,
    // and 37 draws give exactly 0. With 10 draws or 1 draw the value would go negative, so it
    // stops at 0.
    for (const test_case c : {test_case{50, 13}, test_case{37, 0}, test_case{10, 0}, test_case{1, 0}}) {
        session_fixture f;
        f.start();
        f.fill_count(c.draws);
        draw_table& t = f.session.table();
        t.append();
        t.write(field::qs, prediction_qs);
        t.write(field::hm, 123);
        t.post();
        // The table is closed first, so prepare_table_for_first_show must open it again itself
        // before it looks for the row.
        t.close();

        EXPECT_TRUE(f.session.prepare_table_for_first_show());
        EXPECT_FALSE(t.find(prediction_qs)) << c.draws;
        EXPECT_EQ(t.row_count(), static_cast<std::size_t>(c.draws));
        EXPECT_EQ(t.cursor(), c.expected_cursor) << c.draws;
    }
}

// After close_table and a second start the row is still gone. prepare_table_for_first_show then
// returns false, where it returned true while the row was there.
TEST(app_session, the_prediction_row_stays_deleted_in_the_file) {
    session_fixture f;
    f.start();
    f.fill_count(5);
    f.session.table().append();
    f.session.table().write(field::qs, prediction_qs);
    f.session.table().post();
    f.session.prepare_table_for_first_show();
    f.session.close_table();
    f.start();
    EXPECT_FALSE(f.session.table().find(prediction_qs));
    EXPECT_FALSE(f.session.prepare_table_for_first_show());
}

TEST(app_session, the_shipped_history_fills_only_an_empty_table) {
    session_fixture f;
    f.start();
    // Without the history files nothing is filled.
    EXPECT_FALSE(f.session.fill_history_when_empty());
    EXPECT_TRUE(f.session.table().is_empty());

    const auto history = f.folder.path() / "share" / "ternivo" / "history";
    EXPECT_EQ(f.session.history_folder().lexically_normal(), history.lexically_normal());
    // The 3D file uses CRLF line ends and a date on each line, while the pl3 file has an LF line
    // and no date; both are read.
    ship(history, "3d_history.txt", "2026223 070 2026-08-21\r\n2026224 912 2026-08-22\r\n");
    ship(history, "pl3_history.txt", "26224 456\n");
    const auto message = f.session.fill_history_when_empty();
    ASSERT_TRUE(message);
    // The first start says where the data lives.
    const std::string folder_line = "\n数据文件夹：" + utf8_of(f.folder.path() / "data");
    EXPECT_EQ(*message,
              "已载入福彩3D历史开奖 2 期（至 2026224）。请用“在线更新”或导入补充最新开奖。" + folder_line);
    EXPECT_EQ(f.session.table().row(1).hm(), 912);
    // The shipped dates are kept.
    EXPECT_EQ(data_freshness_text(f.session.table(),
                                  std::chrono::year_month_day(std::chrono::year(2026), std::chrono::August,
                                                              std::chrono::day(23))),
              "数据截至 2026224（2026-08-22）");
    // The table is no longer empty, so a second call returns nothing and leaves the two rows as
    // they were.
    EXPECT_FALSE(f.session.fill_history_when_empty());
    EXPECT_EQ(f.session.table().row_count(), 2u);

    // Switching fills the empty pl3 table the same way and names that game. Switching back finds
    // the 3D table filled and returns nothing.
    EXPECT_EQ(f.session.switch_game(game::pl3),
              "已载入体彩排列三历史开奖 1 期（至 2026224）。请用“在线更新”或导入补充最新开奖。" +
                  folder_line);
    EXPECT_FALSE(f.session.switch_game(game::fc3d));
}

// A shipped history that is not the file that was shipped is not loaded, and the user is told what
// is wrong and where the file is.
TEST(app_session, a_damaged_shipped_history_is_not_loaded) {
    // Three 12-byte lines make the 36 bytes that the size messages expect. Cutting the text to 24
    // bytes keeps two whole lines, so the size is what gets reported.
    const std::string good = "2026222 070\n2026223 912\n2026224 486\n";
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> damage;
        const char* reason;
    } cases[] = {
        {"a digit changed",
         [&](const auto& f) {
             // The text keeps the original length with one digit changed, so only the SHA-256
             // comparison can tell it apart.
             std::ofstream(f, std::ios::binary) << "2026222 070\n2026223 913\n2026224 486\n";
         },
         "已被改动：内容与校验值（SHA-256）不符"},
        {"cut short", [&](const auto& f) { std::ofstream(f, std::ios::binary) << good.substr(0, 24); },
         "不完整或已被改动：大小应为 36 字节，实为 24 字节"},
        {"empty", [&](const auto& f) { std::ofstream(f, std::ios::binary); },
         "大小应为 36 字节，实为 0 字节"},
        {"a folder", [&](const auto& f) { std::filesystem::remove(f), std::filesystem::create_directory(f); },
         "不是普通文件"},
#ifndef _WIN32
        {"a link to a device",
         [&](const auto& f) { std::filesystem::remove(f), std::filesystem::create_symlink("/dev/zero", f); },
         "不是普通文件"},
#endif
        {"no checksum line",
         [&](const auto& f) { std::ofstream(f.parent_path() / "checksums.txt", std::ios::binary); },
         "没有校验记录"},
    };
    // Each case uses a fresh fixture, ships the good file, damages it, and then expects a message
    // that names the file and the reason, with the table still empty. The case of a link to a
    // device is left out on Windows.
    for (const auto& c : cases) {
        session_fixture f;
        f.start();
        const auto history = f.folder.path() / "share" / "ternivo" / "history";
        ship(history, "3d_history.txt", good);
        c.damage(history / "3d_history.txt");
        const auto message = f.session.fill_history_when_empty();
        ASSERT_TRUE(message) << c.what;
        EXPECT_NE(message->find("随程序提供的历史开奖文件 " + utf8_of(history / "3d_history.txt")),
                  std::string::npos)
            << c.what << ": " << *message;
        EXPECT_NE(message->find(c.reason), std::string::npos) << c.what << ": " << *message;
        EXPECT_TRUE(f.session.table().is_empty()) << c.what;
    }
    // A file that matches its checksum but holds a bad line names the file and the line.
    session_fixture f;
    f.start();
    const auto history = f.folder.path() / "share" / "ternivo" / "history";
    // The second line breaks off inside its number. Reading fails there, and even the valid first
    // line is not added.
    ship(history, "3d_history.txt", "2026222 070\n2026223 9x");
    const auto message = f.session.fill_history_when_empty();
    ASSERT_TRUE(message);
    EXPECT_NE(message->find(utf8_of(history / "3d_history.txt") + " 无法读取：第 2 行"), std::string::npos)
        << *message;
    EXPECT_TRUE(f.session.table().is_empty());
}

// The histories that ship with the program match the checksum list that ships beside them.
TEST(app_session, the_shipped_histories_match_their_checksums) {
    const std::filesystem::path shipped = TERNIVO_SHIPPED_HISTORY;
    for (const char* name : {"3d_history.txt", "pl3_history.txt"}) {
        const auto contents = read_shipped_history(shipped / name);
        // Each real shipped file has to be read through read_shipped_history and hold more than
        // 7000 entries.
        EXPECT_GT(contents.entries.size(), 7000u) << name;
    }
}

TEST(app_session, game_switch_opens_the_other_table_and_back) {
    session_fixture f;
    f.start();
    f.fill_count(60);
    // The cursor is moved away on purpose. After the round trip it is back at 60 - 1 -
    // rows_before_newest, so reopening puts the cursor back in its usual place instead of keeping
    // the moved one.
    f.session.position_before_newest(0);

    const auto message = f.session.switch_game(game::pl3);
    ASSERT_TRUE(message);
    // The pl3 table is empty and no history is shipped in this test, so the message points the
    // user to the data update.
    EXPECT_NE(message->find("数据更新"), std::string::npos);
    EXPECT_EQ(f.session.game_name(), "体彩排列三");
    EXPECT_EQ(f.session.table().file_path().filename(), "pl3basedata.db");
    EXPECT_TRUE(f.session.table().is_empty());

    EXPECT_FALSE(f.session.switch_game(game::fc3d));
    EXPECT_EQ(f.session.game_name(), "福彩3D");
    EXPECT_EQ(f.session.table().row_count(), 60u);
    EXPECT_EQ(f.session.table().cursor(), 60u - 1 - rows_before_newest);
}

// Only the first show removes the prediction row, so switching away from pl3 and back must leave
// it in place.
TEST(app_session, game_switch_leaves_the_other_tables_prediction_row) {
    session_fixture f;
    f.start();
    f.session.switch_game(game::pl3);
    f.fill_count(3);
    f.session.table().append();
    f.session.table().write(field::qs, prediction_qs);
    f.session.table().post();
    f.session.switch_game(game::fc3d);
    f.session.switch_game(game::pl3);
    EXPECT_TRUE(f.session.table().find(prediction_qs));
}

// When the pl3 file holds plain text, switch_game throws. The session must stay on fc3d with its
// 40 rows open, and the bad file must be left exactly as it was written.
TEST(app_session, a_file_that_is_no_table_keeps_the_current_game) {
    session_fixture f;
    f.start();
    f.fill_count(40);
    const auto bad = f.session.database_folder() / "pl3basedata.db";
    std::ofstream(bad) << "this is not a draw table";

    try {
        f.session.switch_game(game::pl3);
        FAIL() << "no error";
    } catch (const error& e) {
        EXPECT_NE(std::string(e.what()).find("不是有效的开奖数据表"), std::string::npos);
    }
    EXPECT_EQ(f.session.game(), game::fc3d);
    EXPECT_TRUE(f.session.table().is_open());
    EXPECT_EQ(f.session.table().row_count(), 40u);
    EXPECT_EQ(read_file_bytes(bad), "this is not a draw table");
}

// plan_help only looks for files, so no start is needed. The help page path is named even while
// both files are missing. Once either file exists the message is empty, and the compiled help is
// named when it is present.
TEST(app_session, help_opens_the_compiled_help_and_the_page_and_is_missing_only_without_both) {
    session_fixture f;
    help_plan plan = f.session.plan_help();
    EXPECT_FALSE(plan.compiled_help);
    EXPECT_EQ(plan.missing_message, "帮助文件丢失");
    EXPECT_EQ(plan.help_page, f.folder.path() / "data" / "help.htm");

    f.session.install_help_page();
    plan = f.session.plan_help();
    EXPECT_FALSE(plan.compiled_help);
    EXPECT_TRUE(plan.missing_message.empty());
    std::filesystem::remove(plan.help_page);

    const auto chm = f.folder.path() / "program" / "database" / "help.chm";
    std::filesystem::create_directories(chm.parent_path());
    std::ofstream(chm) << "chm";
    plan = f.session.plan_help();
    EXPECT_EQ(plan.compiled_help, chm);
    EXPECT_TRUE(plan.missing_message.empty());
}

TEST(app_session, help_page_is_written_when_missing_or_outdated) {
    session_fixture f;
    const auto page = f.folder.path() / "data" / "help.htm";
    f.session.install_help_page();
    EXPECT_EQ(read_file_bytes(page), help_page_html());
    // Writing "old" over the page gives a copy that is out of date. install_help_page must put
    // back the full text, not just create the page when it is missing.
    std::ofstream(page) << "old";
    f.session.install_help_page();
    EXPECT_EQ(read_file_bytes(page), help_page_html());
}

TEST(app_session, table_listeners_hear_changes_until_they_unsubscribe) {
    session_fixture f;
    f.start();
    int heard_a = 0, heard_b = 0;
    const auto a = f.session.subscribe_table_changes([&] { ++heard_a; });
    f.session.subscribe_table_changes([&] { ++heard_b; });
    f.fill_count(3);
    EXPECT_EQ(heard_a, 1); // one bulk change, one notice
    // Listener b stays subscribed and hears both the fill and the switch. a stays at one after it
    // unsubscribes, although the switch changes the table.
    f.session.unsubscribe_table_changes(a);
    f.session.switch_game(game::pl3);
    EXPECT_EQ(heard_a, 1);
    EXPECT_GT(heard_b, 1);
}

} // namespace ternivo::shell

namespace ternivo::shell {

TEST(app_session, the_notice_is_fetched_from_its_address_and_a_failure_is_silent) {
    testing::session_fixture f;
    testing::scripted_pages pages;
    // scripted_pages answers each fetch from its pages map and records every address it is asked
    // for in fetched.
    f.session.set_page_source(&pages);
    f.start();

    // No address: nothing is fetched.
    f.session.fetch_notice();
    EXPECT_TRUE(pages.fetched.empty());
    EXPECT_EQ(f.session.notice_state().text, "");

    // The notice address comes from settings and the page is stored GBK-encoded. The expected
    // notice_state holds the decoded text, turns on opening links at exit and keeps the download
    // list as written.
    f.settings.set_text(notice_page_setting, "http://notice.cn/");
    pages.pages["http://notice.cn/"] =
        utf8_to_gbk("17inform:新版本:17inform 打开网页:是:打开网页 17下载地址:http://a.cn/$:17下载地址");
    f.session.fetch_notice();
    EXPECT_EQ(pages.fetched, std::vector<std::string>{"http://notice.cn/"});
    EXPECT_EQ(f.session.notice_state().text, "新版本   ");
    EXPECT_TRUE(opens_links_on_exit(f.session.notice_state()));
    EXPECT_EQ(f.session.notice_state().download_list, "http://a.cn/$");

    // An unreachable server or a page that is no GBK text leaves the notice empty.
    for (const char* broken : {"", "\xff\xfe"}) {
        // An empty entry clears the map so the fetch fails, and the other entry is served as the
        // page. In both cases fetch_notice must not throw, and it must clear the notice left by
        // the earlier fetch.
        if (*broken)
            pages.pages["http://notice.cn/"] = broken;
        else
            pages.pages.clear();
        EXPECT_NO_THROW(f.session.fetch_notice());
        EXPECT_EQ(f.session.notice_state().text, "");
        EXPECT_FALSE(opens_links_on_exit(f.session.notice_state()));
    }
}

} // namespace ternivo::shell
