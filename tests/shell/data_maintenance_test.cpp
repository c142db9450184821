/*
 * Tests data_maintenance on a session whose 3D table holds ten draws, from 2020001 up, with the
 * numbers listed in SetUp. Most changes are checked twice. rows() reads the session's table, and
 * stored_rows() reopens the same file with a second draw_table, so a change kept only in memory
 * fails. The tests cover the caption, adding and editing draws with recomputed fields, refusing
 * bad input, taking in changes another program wrote, import with a preview, export, and online
 * update from a results page served by scripted_pages.
 */
#include "session_fixture.h"
#include "support/scripted_pages.h"

#include "core/error.h"
#include "core/text_codec.h"
#include "shell/data_maintenance.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>

namespace ternivo::shell {

namespace {

/// The session's table, its rows as stored in the file (reopened), and the data-maintenance logic.
class data_maintenance_test : public ::testing::Test {
  protected:
    void SetUp() override {
        f.start();
        // The numbers go to 2020001 through 2020010 in order, so 2020004 holds 5 and 2020005 holds
        // 0. Export writes these as 005 and 000.
        f.fill({123, 456, 789, 5, 0, 990, 123, 321, 456, 777});
    }

    draw_table& table() { return f.session.table(); }

    std::vector<draw_row> rows() const {
        const draw_table& t = f.session.table();
        std::vector<draw_row> out;
        for (std::size_t i = 0; i < t.row_count(); ++i)
            out.push_back(t.row(i));
        return out;
    }

    /// The rows the file holds, read by a second table on the same file.
    std::vector<draw_row> stored_rows() const {
        draw_table other;
        other.open(f.session.database_folder(), "3dbasedata.db");
        std::vector<draw_row> out;
        for (std::size_t i = 0; i < other.row_count(); ++i)
            out.push_back(other.row(i));
        return out;
    }

    /// Every stored derived field equals what a fresh refresh of the whole table gives.
    void expect_computed_fields_consistent() {
        // Builds the table again from qs and hm alone, in a separate temporary file with the
        // session's lwr, so every derived field is computed fresh. It then compares row by row,
        // and any stale field in the session table shows up as a mismatch.
        const auto before = rows();
        draw_table copy;
        testing::temp_folder other;
        copy.open(other.path(), "x.db");
        std::vector<draw_entry> entries;
        for (const auto& r : before)
            entries.push_back({r.qs(), r.hm(), 0});
        import_draws(copy, entries, import_mode::replace, f.session.lwr());
        ASSERT_EQ(copy.row_count(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_TRUE(copy.row(i).operator==(before[i])) << "row " << before[i].qs();
    }

    testing::session_fixture f;
    data_maintenance dm{f.session};
};

} // namespace

TEST_F(data_maintenance_test, caption_names_the_game) {
    EXPECT_EQ(dm.caption(), "数据更新(福彩3D)");
    f.session.switch_game(game::pl3);
    EXPECT_EQ(dm.caption(), "数据更新(体彩排列三)");
}

TEST_F(data_maintenance_test, show_stands_twenty_rows_before_the_newest) {
    // fill_count(30) leaves 30 rows, so twenty back from the newest row, at index 29, is index 9.
    f.fill_count(30);
    dm.prepare_show();
    EXPECT_EQ(table().cursor(), 9u);
}

TEST_F(data_maintenance_test, add_places_the_draw_by_number_with_its_computed_fields) {
    // Spaces around both inputs are trimmed, and an empty string means the add succeeded. An hm of
    // 7 gives a ge of 7.
    EXPECT_EQ(dm.add(" 2020020 ", " 7 "), "");
    EXPECT_EQ(table().row_count(), 11u);
    EXPECT_EQ(table().current().qs(), 2020020);
    EXPECT_EQ(table().current().hm(), 7);
    EXPECT_EQ(table().current().ge(), 7);
    // An older number goes between the rows; later rows keep their values until a full refresh.
    dm.add("2020000", "486");
    // 2020000 is below every stored number, so it lands at index 0. Its 486 gives a bai of 4.
    EXPECT_EQ(table().row(0).qs(), 2020000);
    EXPECT_EQ(table().row(0).bai(), 4);
    EXPECT_EQ(stored_rows(), rows());
}

TEST_F(data_maintenance_test, bad_add_input_is_refused_and_changes_nothing) {
    struct test_case {
        const char* qs;
        const char* hm;
        const char* says;
    };
    // Each refusal must carry its message fragment. The inputs are text that is no number or is
    // empty, a value outside 000 to 999, the existing 2020003, zero, and the two reserved values
    // 9999999 and 8888888.
    const test_case cases[] = {
        {"abc", "123", "不是有效的整数"}, {"2020099", "12x", "不是有效的整数"},
        {"", "123", "不是有效的整数"},    {"2020099", "", "不是有效的整数"},
        {"2020099", "1000", "000～999"},  {"2020099", "-1", "000～999"},
        {"2020003", "111", "已经存在"},   {"0", "111", "正整数"},
        {"9999999", "111", "保留"},       {"8888888", "111", "保留"},
    };
    const auto before = rows();
    // The cursor is set first so the loop can check that a refused add also leaves it on 2020004,
    // with the table in browse state.
    table().seek(2020004);
    for (const auto& c : cases) {
        try {
            dm.add(c.qs, c.hm);
            ADD_FAILURE() << c.qs << " " << c.hm << " was accepted";
        } catch (const error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(table().current().qs(), 2020004);
        EXPECT_EQ(table().state(), edit_state::browse);
    }
    EXPECT_EQ(stored_rows(), before);
}

TEST_F(data_maintenance_test, editing_a_cell_refreshes_the_row) {
    // 482 splits into a bai of 4, a shi of 8 and a ge of 2.
    dm.edit_cell(3, draw_column::hm, "482");
    const draw_row& r = table().row(3);
    EXPECT_EQ(r.hm(), 482);
    EXPECT_EQ(r.bai(), 4);
    EXPECT_EQ(r.shi(), 8);
    EXPECT_EQ(r.ge(), 2);
    EXPECT_EQ(stored_rows(), rows());

    // Row 0, which is 2020001, takes a number larger than all others and moves to the end at index
    // 9. It keeps its hm of 123, and the cursor follows it.
    dm.edit_cell(0, draw_column::qs, "2020050");
    EXPECT_EQ(table().row(9).qs(), 2020050);
    EXPECT_EQ(table().row(9).hm(), 123);
    EXPECT_EQ(table().current().qs(), 2020050);
    // The row left its old number behind in the file too.
    EXPECT_EQ(stored_rows(), rows());
}

TEST_F(data_maintenance_test, showing_takes_in_the_draws_another_program_changed) {
    draw_table other;
    other.open(f.session.database_folder(), "3dbasedata.db");
    // Another draw_table on the same file adds two draws and deletes 2020001. prepare_show must
    // reload, giving 10 + 2 - 1 = 11 rows with 2020012 last.
    import_draws(other, {{2020011, 555, 1}, {2020012, 556, 2}}, import_mode::add, f.session.lwr());
    other.seek(2020001);
    other.delete_row();

    dm.prepare_show();
    EXPECT_EQ(rows(), stored_rows());
    EXPECT_EQ(table().row_count(), 11u);
    EXPECT_EQ(table().row(10).qs(), 2020012);
}

TEST_F(data_maintenance_test, editing_a_draw_another_program_deleted_is_refused) {
    draw_table other;
    other.open(f.session.database_folder(), "3dbasedata.db");
    other.seek(2020004);
    other.delete_row();
    // The grid still shows 2020004 as its fourth row.
    try {
        // The edit names a grid row whose draw is no longer in the file. It must be refused with
        // that draw named, and 111 must appear nowhere.
        dm.edit_cell(3, draw_column::hm, "111");
        FAIL() << "edited";
    } catch (const error& e) {
        EXPECT_NE(std::string(e.what()).find("2020004 期已被另一个程序删除"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(table().find(2020004));
    EXPECT_EQ(rows(), stored_rows());
    for (const draw_row& r : rows())
        EXPECT_NE(r.hm(), 111);
}

TEST_F(data_maintenance_test, bad_cell_edits_are_refused) {
    const auto before = rows();
    // Four edits all throw: renumbering onto the existing 2020001, text that is no number, an hm
    // of 1234, and row 20 when there are only ten rows. Neither the table nor the file changes.
    EXPECT_THROW(dm.edit_cell(2, draw_column::qs, "2020001"), error);
    EXPECT_THROW(dm.edit_cell(2, draw_column::qs, "x"), error);
    EXPECT_THROW(dm.edit_cell(2, draw_column::hm, "1234"), error);
    EXPECT_THROW(dm.edit_cell(20, draw_column::hm, "1"), error);
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(stored_rows(), before);
}

TEST_F(data_maintenance_test, save_edit_recomputes_a_stale_row) {
    table().seek(2020005);
    table().edit();
    // bai and hmyl are written directly and do not match the row's hm. save_edit must recompute
    // them so the whole table matches a fresh rebuild.
    table().write(field::bai, 9);
    table().write(field::hmyl, 999);
    table().post();
    dm.save_edit();
    expect_computed_fields_consistent();
}

TEST_F(data_maintenance_test, delete_removes_the_current_row_and_refresh_all_mends_the_rest) {
    table().seek(2020002);
    dm.delete_current();
    EXPECT_FALSE(table().find(2020002));
    EXPECT_EQ(table().row_count(), 9u);
    EXPECT_EQ(stored_rows(), rows());
    // refresh_all recomputes the 9 rows that are left and reports their count.
    EXPECT_EQ(dm.refresh_all(), "计算字段已更新：9 期");
    expect_computed_fields_consistent();
}

TEST_F(data_maintenance_test, imports_replace_or_add) {
    const auto file = f.folder.path() / "draws.txt";
    // The first line carries an extra field, the second repeats 2020003, and the last is blank.
    // Add mode takes only the new 2021001 and keeps 2020003 at 789. Replace mode leaves just the
    // two lines, sorted by number.
    std::ofstream(file) << "2021001 111 extra\r\n2020003 222\r\n\r\n";

    EXPECT_NE(dm.import_file(file, import_mode::add).find("1"), std::string::npos);
    EXPECT_EQ(table().row_count(), 11u);
    EXPECT_EQ(table().row(table().row_count() - 1).hm(), 111);
    EXPECT_EQ(table().row(2).hm(), 789); // existing draw kept

    dm.import_file(file, import_mode::replace);
    ASSERT_EQ(table().row_count(), 2u);
    EXPECT_EQ(table().row(0).qs(), 2020003);
    EXPECT_EQ(table().row(1).qs(), 2021001);
    EXPECT_EQ(stored_rows(), rows());
}

TEST_F(data_maintenance_test, the_preview_says_what_an_import_will_do) {
    const auto file = f.folder.path() / "draws.csv";
    // A CSV file with a header and the date before the number. "1 1 1" is read as 111 and "005"
    // keeps its zeros. Reading alone changes nothing, and the replace preview counts the 10 rows
    // it would delete.
    std::ofstream(file) << "期号,开奖日期,开奖号码\r\n2021001,2021-01-01,1 1 1\r\n2021002,2021-01-02,005\r\n";
    const draw_file_contents contents = dm.read_import(file);
    EXPECT_EQ(table().row_count(), 10u);
    EXPECT_EQ(dm.import_preview(contents, import_mode::replace),
              "文件格式：带表头的表格，期号 开奖号码 开奖日期（逗号分隔）\n共 2 期，第一期 "
              "2021001（111），最后一期 "
              "2021002（005）\n"
              "覆盖导入将先删除数据表中现有的 10 期开奖数据。\n继续导入吗？");
    EXPECT_EQ(dm.import_draws(contents, import_mode::add), "导入完成，共导入 2 期开奖数据");
    EXPECT_EQ(table().row_count(), 12u);

    // With no draws in the file, the replace preview warns that all 12 rows would be cleared.
    const draw_file_contents nothing = read_draw_text("");
    EXPECT_EQ(dm.import_preview(nothing, import_mode::replace),
              "文件中没有开奖数据。覆盖导入将清空数据表中现有的 12 期开奖数据。\n确定要清空数据表吗？");
    EXPECT_THROW(dm.import_file(f.folder.path() / "absent.txt", import_mode::replace), error);
}

TEST_F(data_maintenance_test, a_bad_import_line_imports_nothing) {
    const auto file = f.folder.path() / "bad.txt";
    std::ofstream(file, std::ios::binary) << "2021001 111\r\n2021002 22x\r\n";
    const auto before = rows();
    for (const auto mode : {import_mode::replace, import_mode::add}) {
        try {
            dm.import_file(file, mode);
            ADD_FAILURE() << "bad file imported";
        } catch (const error& e) {
            EXPECT_NE(std::string(e.what()).find("第 2 行"), std::string::npos) << e.what();
        }
        EXPECT_EQ(rows(), before);
    }
    EXPECT_EQ(stored_rows(), before);
}

TEST_F(data_maintenance_test, export_writes_three_digit_numbers_and_appends_txt) {
    struct test_case {
        const char* chosen;
        const char* written;
    };
    // A name without an extension gets .txt added. Names that end in .txt, or carry another
    // extension after .txt, are kept as chosen.
    for (const auto c : {test_case{"out", "out.txt"}, test_case{"out.txt", "out.txt"},
                         test_case{"my.txt.bak", "my.txt.bak"}}) {
        const auto chosen = f.folder.path() / c.chosen;
        dm.export_file(chosen);
        const std::string text = read_file_bytes(f.folder.path() / c.written);
        EXPECT_TRUE(text.starts_with("2020001 123\r\n")) << c.chosen;
        EXPECT_NE(text.find("2020004 005\r\n2020005 000\r\n"), std::string::npos);
        std::filesystem::remove(f.folder.path() / c.written);
    }
}

namespace {

/// A results page with the draws 2020001 .. `last` of the fixture's numbers, then more.
std::string results_page(std::int32_t last) {
    std::string page = "<p>开奖数据</p>rewarddata:";
    const int numbers[] = {123, 456, 789, 5, 0, 990, 123, 321, 456, 777, 12, 345, 678};
    for (std::int32_t qs = 2020001; qs <= last; ++qs) {
        // index starts at 1 for 2020001 and picks the numbers in a cycle. For 2020013, index 13
        // selects 678, and the entry reads 0000013:2020013678;.
        const int index = qs - 2020000;
        char entry[32];
        std::snprintf(entry, sizeof entry, "%07d:%07d%03d;", index, qs, numbers[(index - 1) % 13]);
        page += entry;
    }
    return utf8_to_gbk(page);
}

/// Leaves only the results page among the 3D sources the update uses.
void use_only_the_results_page(settings_store& settings) {
    for (const char* source : {"cwl", "17500", "500"})
        settings.set_int(source_enabled_setting(game::fc3d, source), 0);
}

} // namespace

TEST_F(data_maintenance_test, online_update_adds_the_missing_draws_of_the_current_game) {
    testing::scripted_pages pages;
    testing::counting_banner banner;
    f.session.set_page_source(&pages);
    f.session.set_banner(&banner);
    use_only_the_results_page(f.settings);
    f.settings.set_text(results_page_3d_setting, "http://draws.cn/3d");
    pages.pages["http://draws.cn/3d"] = results_page(2020013);

    // With only one source the three new draws are added but reported as unchecked against a
    // second source. The banner is shown and hidden twice during this one update.
    EXPECT_EQ(dm.online_update(), "已从开奖数据网页添加 3 期（2020011–2020013），未能与第二个来源核对");
    EXPECT_EQ(pages.fetched, std::vector<std::string>{"http://draws.cn/3d"});
    EXPECT_EQ(banner.shown, (std::vector<std::string>{"正在更新，请稍候", "正在更新，请稍候"}));
    EXPECT_EQ(banner.hidden, 2);
    ASSERT_EQ(table().row_count(), 13u);
    EXPECT_EQ(table().row(12).qs(), 2020013);
    EXPECT_EQ(table().row(12).hm(), 678);
    expect_computed_fields_consistent();
    EXPECT_EQ(stored_rows().size(), 13u);

    // The second run finds nothing above 2020013 and adds nothing.
    EXPECT_EQ(dm.online_update(), "开奖数据网页没有新的开奖数据（数据截至 2020013）");
    EXPECT_EQ(table().row_count(), 13u);

    // Pick 3 has its own sources; none of them is reached here.
    f.session.switch_game(game::pl3);
    // Cleared first so the count covers only the fetches made by the pl3 update.
    pages.fetched.clear();
    EXPECT_THROW(dm.online_update(), error);
    EXPECT_EQ(std::ranges::count(pages.fetched, "http://draws.cn/3d"), 0);
}

TEST_F(data_maintenance_test, online_update_failures_say_what_went_wrong_and_change_nothing) {
    testing::scripted_pages pages;
    f.session.set_page_source(&pages);
    use_only_the_results_page(f.settings);
    const auto before = rows();
    struct test_case {
        const char* address;
        std::string page;
        const char* says;
    };
    // An empty address leaves no source, and an address with no page fails the fetch. A page
    // without the rewarddata: marker is rejected with that marker named. None of the three may
    // change the table or the file.
    const std::vector<test_case> cases = {
        {"", "", "没有设置任何开奖数据来源的网址"},
        {"http://down.cn/", "", "服务器拒绝连接"},
        {"http://draws.cn/3d", utf8_to_gbk("<html>维护中 0000001:2020011012</html>"), "rewarddata:"},
    };
    for (const test_case& c : cases) {
        f.settings.set_text(results_page_3d_setting, c.address);
        pages.pages.clear();
        if (!c.page.empty()) pages.pages[c.address] = c.page;
        try {
            dm.online_update();
            ADD_FAILURE() << c.says;
        } catch (const error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(stored_rows(), before);
    }
}

} // namespace ternivo::shell
