/*
 * Checks that the bet ledger is checked again after every kind of change to the draw table. The
 * changes covered are grid edits, imports, the on-line update, changes rolled back and a draw
 * written through a second table on the same file. The fixture starts a session holding three
 * draws, the last being 2020003, and adds bet records through bet_ledger. checked() then reads the
 * stored checks back through ledger_store without checking, so each assertion sees only what the
 * change itself caused to be saved.
 */
#include "session_fixture.h"

#include "core/text_codec.h"
#include "ledger/bet_ledger.h"
#include "shell/data_maintenance.h"
#include "shell/network_settings_page.h"
#include "support/scripted_pages.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace ternivo;
using namespace ternivo::shell;

namespace {

/// The draws each record has checked, with the bets that won on each.
using check_lists = std::vector<std::vector<std::pair<std::int32_t, int>>>;

class ledger_checking : public ::testing::Test {
  protected:
    ledger_checking() {
        f.start();
        f.fill({123, 456, 789});
    }

    std::filesystem::path database() const { return f.session.database_folder(); }

    // Adds one record, passing the session's draws so the record is checked at once against the
    // draws already held. Returns whatever ledger.add returns.
    int add(bet_type type, std::vector<int> bets, std::int32_t from, int draws) {
        bet_ledger ledger(database(), f.session.game());
        bet_record r;
        r.type = type;
        r.bets = std::move(bets);
        r.from_qs = from;
        r.draws = draws;
        return ledger.add(r, f.session.ledger_draws());
    }

    /// The draws each record of the game has checked and how many bets won on each, as stored:
    /// read without checking.
    check_lists checked(game g = game::fc3d) const {
        // Opens its own store on the database folder on every call, so each call reads what is
        // saved at that moment.
        ledger_store store;
        store.open(database());
        check_lists all;
        for (const ledger_entry& e : store.entries(g)) {
            auto& checks = all.emplace_back();
            for (const record_check& c : e.checks)
                checks.emplace_back(c.qs, c.stakes.winners);
        }
        return all;
    }

    std::filesystem::path draw_file(const std::string& name, const std::string& text) const {
        const auto path = f.folder.path() / name;
        // Binary mode keeps the \r\n line ends exactly as they are written.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    ternivo::testing::session_fixture f;
    // Declared after f because members are built in declaration order, and this one needs f's
    // session.
    data_maintenance dm{f.session};
};

} // namespace

TEST_F(ledger_checking, EveryKindOfChangeOfTheTableChecksTheLedger) {
    add(bet_type::single, {321}, 2020004, 5);
    add(bet_type::group6, {123}, 2020003, 3);
    // The single bet starts at 2020004, which the table lacks, so it has no checks yet. The group6
    // record has already checked 2020003, drawn 789, with no winner.
    EXPECT_EQ(checked(), (check_lists{{}, {{2020003, 0}}}));

    // The data grid: a draw added, corrected, deleted.
    dm.add("2020004", "321");
    // 2020004 drawn as 321 wins the single bet 321 outright, and wins the group6 bet 123, which
    // has the same three digits.
    EXPECT_EQ(checked(), (check_lists{{{2020004, 1}}, {{2020003, 0}, {2020004, 1}}}));
    // Row 3 is 2020004. Changing its number to 999 turns both wins into losses.
    dm.edit_cell(3, draw_column::hm, "999");
    EXPECT_EQ(checked(), (check_lists{{{2020004, 0}}, {{2020003, 0}, {2020004, 0}}}));
    dm.select_row(3);
    dm.delete_current();
    EXPECT_EQ(checked(), (check_lists{{}, {{2020003, 0}}})) << "waiting again for the deleted draw";

    // An import.
    dm.import_file(draw_file("more.txt", "2020004 321\r\n2020005 132\r\n"), import_mode::add);
    // 2020004 as 321 wins both bets again. 2020005 drawn as 132 wins the group6 bet only.
    EXPECT_EQ(checked(),
              (check_lists{{{2020004, 1}, {2020005, 0}}, {{2020003, 0}, {2020004, 1}, {2020005, 1}}}));

    // The on-line update.
    ternivo::testing::scripted_pages pages;
    f.session.set_page_source(&pages);
    f.settings.set_text(results_page_3d_setting, "http://draws.cn/3d");
    // The scripted page is GBK text carrying one entry: draw 2020006, numbered 321.
    pages.pages["http://draws.cn/3d"] = utf8_to_gbk("rewarddata:0000001:2020006321;");
    dm.online_update();
    // Only the single-bet record is asserted here. Its five draws run from 2020004 to 2020008, so
    // 2020006 is added to its checks as a win.
    EXPECT_EQ(checked()[0],
              (std::vector<std::pair<std::int32_t, int>>{{2020004, 1}, {2020005, 0}, {2020006, 1}}));

    // A failed import and a bulk change given up are rolled back: the ledger stays as it was.
    const check_lists before = checked();
    // The second line holds no valid number, so the whole replace import fails.
    EXPECT_THROW(dm.import_file(draw_file("bad.txt", "2020004 000\r\n2020007 x\r\n"), import_mode::replace),
                 error);
    EXPECT_EQ(checked(), before);
    {
        // The transaction ends at the closing brace without being committed, so the write of 0 is
        // undone, as the row check after it shows.
        table_transaction t(f.session.table());
        f.session.table().seek(2020004);
        f.session.table().edit();
        f.session.table().write(field::hm, 0);
        f.session.table().post();
    }
    EXPECT_EQ(f.session.table().row(3).hm(), 321);
    EXPECT_EQ(checked(), before);

    // Another program's draw, taken in.
    {
        // A separate draw_table opened on the session's own file adds 2020007 without going
        // through the session.
        draw_table other;
        other.open(database(), "3dbasedata.db");
        other.append();
        other.write(field::qs, 2020007);
        other.write(field::hm, 213);
        other.post();
    }
    // notice_outside_changes finds the file changed and checks the ledger again: 2020007, drawn
    // 213, does not win the single bet 321.
    EXPECT_TRUE(f.session.notice_outside_changes());
    EXPECT_EQ(checked()[0].back(), (std::pair<std::int32_t, int>{2020007, 0}));
    // Four checks, 2020004 to 2020007, all within the record's five draws.
    EXPECT_EQ(checked()[0].size(), 4u);
    EXPECT_TRUE(f.session.ledger_problem().empty());
}

TEST_F(ledger_checking, EachGameIsCheckedAgainstItsOwnDraws) {
    add(bet_type::single, {123}, 2020001, 2);
    // After the switch, fill writes to the pl3 table. The fc3d record added first must keep its
    // own checks.
    f.session.switch_game(game::pl3);
    f.fill({555});
    add(bet_type::single, {555}, 2020001, 2);
    f.fill({555, 123});
    // The pl3 record bets 555 from 2020001: 555 wins and the next draw, 123, does not.
    EXPECT_EQ(checked(game::pl3), (check_lists{{{2020001, 1}, {2020002, 0}}}));
    EXPECT_EQ(checked(game::fc3d), (check_lists{{{2020001, 1}, {2020002, 0}}}))
        << "checked against 福彩3D's draws";

    f.session.switch_game(game::fc3d);
    // Refilling fc3d with 999 then 123 checks only the fc3d record again. The pl3 record keeps its
    // results.
    f.fill({999, 123});
    EXPECT_EQ(checked(game::fc3d), (check_lists{{{2020001, 0}, {2020002, 1}}}));
    EXPECT_EQ(checked(game::pl3), (check_lists{{{2020001, 1}, {2020002, 0}}}));
}

TEST_F(ledger_checking, ALedgerThatCannotBeCheckedLeavesTheChangeStandingAndSaysWhy) {
    std::filesystem::create_directories(database());
    // Plain text is put where the ledger file is expected, so the ledger cannot be opened when the
    // draw is added.
    std::ofstream(database() / "ledger.db", std::ios::binary) << "this is no ledger, only some text to read";
    dm.add("2020004", "321");
    // The draw still lands, giving three rows plus 2020004. The reason is kept in ledger_problem
    // instead of being thrown.
    EXPECT_EQ(f.session.table().row_count(), 4u);
    EXPECT_NE(f.session.ledger_problem().find("不是有效的投注记录文件"), std::string::npos)
        << f.session.ledger_problem();
}
