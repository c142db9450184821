/*
 * Tests the bet ledger, whose records are made from a finished filter, from a number file or from
 * a pasted form. Each bet_ledger is kept under a database folder for one game. add gives back the
 * new record's id and checks the record at once against the draws it is passed. Ids count across
 * both games, but a ledger shows and changes only its own game's records. Bets can be changed only
 * while no draw has been checked.
 */
#include "ledger/bet_ledger.h"
#include "ledger/filter_plan.h"

#include "core/error.h"
#include "filter/bet_filter.h"
#include "support/condition_setup.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace ternivo;
using ternivo::testing::index_of;
using ternivo::testing::table_fixture;

namespace {

// The fixture's first draw number.
constexpr std::int32_t first = table_fixture::first_qs;

// Gives the text of an error thrown by act, or an empty string when act returns. Other exception
// types pass through.
std::string message_of(const std::function<void()>& act) {
    try {
        act();
    } catch (const error& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(BetLedger, ARecordFromTheFilterKeepsItsResultAndPlan) {
    table_fixture f({123, 456, 789, 118, 555});
    const lwr_settings lwr; // the filter keeps it
    bet_filter filter(f.table, f.draws(), lwr);
    // The filter asks for group-6 numbers whose hundreds digit is 1 and whose sum is 6 or 7. The
    // sum condition is tolerated, with a tolerance limit of 0.
    filter.set_bet_type(bet_type::group6);
    filter.conditions().choose_digits(0, {1});
    filter.conditions().set_condition_enabled(index_of("hz"), true);
    filter.conditions().set_condition_values(index_of("hz"), std::vector<std::int32_t>{6, 7});
    filter.conditions().set_condition_tolerated(index_of("hz"), true);
    filter.conditions().set_tolerance_limit_enabled(true);
    filter.conditions().set_tolerance_text("0");
    ASSERT_FALSE(filter.generate_bets());
    ASSERT_FALSE(filter.run_filter());

    const bet_record draft = record_from_filter(filter);
    EXPECT_EQ(draft.type, bet_type::group6);
    // 123 sums to 6 and 124 sums to 7.
    EXPECT_EQ(draft.bets, (std::vector<int>{123, 124}));
    EXPECT_EQ(draft.source, record_source::filter);
    EXPECT_EQ(draft.plan, "投注方式：组选6投注\n百位：1\n和值：6 7（容错）\n可容错个数：0");

    bet_ledger ledger(f.folder.path() / "database", game::fc3d);
    ledger.reload();
    EXPECT_TRUE(ledger.entries().empty());
    // The first id in an empty ledger is 1. The ledger gives the record first + 5 as its start, a
    // draw not yet in the table, so the record is waiting.
    const int id = ledger.add(draft, real_draws(f.table.rows()));
    EXPECT_EQ(id, 1);
    const ledger_entry& e = ledger.entry(id);
    EXPECT_EQ(e.record.bets, draft.bets);
    EXPECT_EQ(e.record.plan, draft.plan);
    EXPECT_EQ(e.record.from_qs, first + 5) << "the draw after the newest";
    EXPECT_EQ(e.record.game, game::fc3d);
    EXPECT_EQ(e.record.made_at.size(), 19u);
    EXPECT_EQ(e.state(), record_state::waiting);
}

TEST(BetLedger, RecordsFromANumberFileAndFromPastedNumbers) {
    table_fixture f({123, 456, 789});
    const auto file = f.folder / "numbers.txt";
    // Numbers are split on spaces as well as on line ends.
    std::ofstream(file, std::ios::binary) << "123\r\n456  789\r\n";
    EXPECT_EQ(numbers_of_file(file), (std::vector<int>{123, 456, 789}));

    record_form pasted;
    // The digits on each line, apart from commas and spaces, make one number, so "1,2,3" gives
    // 123. from and note are trimmed.
    pasted.numbers = "1,2,3\n4 5 6";
    pasted.multiple = 4;
    pasted.draws = 3;
    pasted.from = " 2020002 ";
    pasted.note = " 试一试 ";
    const bet_record r = record_of(pasted);
    EXPECT_EQ(r.bets, (std::vector<int>{123, 456}));
    EXPECT_EQ(r.from_qs, 2020002);
    EXPECT_EQ(r.note, "试一试");
    EXPECT_EQ(r.source, record_source::pasted);

    bet_ledger ledger(f.folder.path() / "database", game::fc3d);
    const int id = ledger.add(r, real_draws(f.table.rows()));
    // Its draws are in the table already: checked at once.
    const ledger_entry& e = ledger.entry(id);
    // Two checks were made of its three draws, so the record is running rather than finished.
    ASSERT_EQ(e.checks.size(), 2u);
    EXPECT_EQ(e.checks[0].stakes.winners, 1);
    EXPECT_EQ(e.state(), record_state::running);

    bet_record from_file;
    from_file.bets = numbers_of_file(file);
    from_file.source = record_source::file;
    // Ids keep counting, so the next record gets id + 1.
    EXPECT_EQ(ledger.add(from_file, real_draws(f.table.rows())), id + 1);
    EXPECT_EQ(ledger.entries().back().record.source, record_source::file);

    std::ofstream(f.folder / "bad.txt", std::ios::binary) << "123\r\n12a\r\n";
    // The message quotes the text that is not a number.
    EXPECT_NE(message_of([&] { numbers_of_file(f.folder / "bad.txt"); }).find("“12a”不是号码"),
              std::string::npos);
    record_form bad = pasted;
    bad.from = "20200x";
    EXPECT_NE(message_of([&] { record_of(bad); }).find("不是整数"), std::string::npos);
    bad.from.clear();
    bad.numbers = " \n";
    EXPECT_EQ(message_of([&] { record_of(bad); }), "没有读到号码");
}

TEST(BetLedger, EachGameSeesOnlyItsOwnRecords) {
    table_fixture f({123, 456});
    const auto draws = real_draws(f.table.rows());
    // Both ledgers share one database folder.
    bet_ledger three_d(f.folder.path() / "database", game::fc3d);
    bet_ledger pick_3(f.folder.path() / "database", game::pl3);
    bet_record r;
    r.bets = {123};
    r.from_qs = first;
    // a is 1 and b is 2, which is why the refusal message below names record 2.
    const int a = three_d.add(r, draws);
    r.bets = {456};
    const int b = pick_3.add(r, draws);
    // After a reload, each ledger lists only its own game's record.
    three_d.reload();
    ASSERT_EQ(three_d.entries().size(), 1u);
    EXPECT_EQ(three_d.entries()[0].record.id, a);
    ASSERT_EQ(pick_3.entries().size(), 1u);
    EXPECT_EQ(pick_3.entries()[0].record.game, game::pl3);
    // A record of the other game can be neither read nor removed here. An id that no game holds
    // gives a different message.
    EXPECT_EQ(message_of([&] { three_d.entry(b); }),
              "第 2 号投注记录属于体彩排列三，请切换到体彩排列三后再查看");
    EXPECT_EQ(message_of([&] { three_d.remove(b); }),
              "第 2 号投注记录属于体彩排列三，请切换到体彩排列三后再查看");
    EXPECT_EQ(message_of([&] { three_d.entry(9); }), "没有第 9 号投注记录");
    pick_3.reload();
    EXPECT_EQ(pick_3.entries().size(), 1u) << "a refused delete changed nothing";

    // Switching the game shows the other game's records.
    three_d.set_game(game::pl3);
    EXPECT_EQ(three_d.entries()[0].record.id, b);
}

TEST(BetLedger, AStartedRecordKeepsItsBetsAndADrawOfTheOtherGameIsRefused) {
    table_fixture f({123, 456});
    const auto draws = real_draws(f.table.rows());
    bet_ledger ledger(f.folder.path() / "database", game::fc3d);
    bet_record later;
    later.bets = {123};
    // With no start draw the record is waiting. Starting from first, a draw already in the table,
    // the record has started.
    const int waiting = ledger.add(later, draws);
    later.from_qs = first;
    const int started = ledger.add(later, draws);

    // A waiting record's bets, multiple and note can be changed, but the numbers must fit the
    // type. 112 and 211 pass as group-3, and 123 fails.
    ledger.change_bets(waiting, bet_type::group3, {112, 211}, 7, "改");
    EXPECT_EQ(ledger.entry(waiting).record.bets, (std::vector<int>{112, 211}));
    EXPECT_EQ(ledger.entry(waiting).record.multiple, 7);
    EXPECT_NE(message_of([&] {
                  ledger.change_bets(waiting, bet_type::group3, {123}, 1, "");
              }).find("号码 123 不是组三号码"),
              std::string::npos);
    // A started record refuses bet changes, but its note can still be changed.
    EXPECT_NE(message_of([&] { ledger.refuse_started(started); }).find("已经开始核对"), std::string::npos);
    EXPECT_NE(
        message_of([&] { ledger.change_bets(started, bet_type::single, {1}, 1, ""); }).find("已经开始核对"),
        std::string::npos);
    ledger.change_note(started, "备注照改");
    EXPECT_EQ(ledger.entry(started).record.note, "备注照改");

    // 2019360 is no draw of 福彩3D here, but one of the other game.
    bet_record other;
    other.bets = {123};
    other.from_qs = 2019360;
    const std::vector<std::int32_t> other_game = {2019359, 2019360};
    // The start draw is in the other game's list and not among these draws. So add throws and the
    // ledger keeps its two records.
    EXPECT_EQ(message_of([&] { ledger.add(other, draws, other_game); }),
              "第 2019360 期是体彩排列三的期号，福彩3D没有这一期，投注不会开奖");
    EXPECT_EQ(ledger.entries().size(), 2u);
}

TEST(BetLedger, TheOtherGamesDrawNumbersComeFromItsTableFileWhenThereIsOne) {
    table_fixture f({123});
    const auto folder = f.folder.path() / "database";
    // For fc3d, the other game's table file is pl3basedata.db. When it is missing it gives no
    // numbers and is not created. For pl3, the one draw the fixture holds comes back.
    EXPECT_TRUE(other_game_draw_numbers(folder, game::fc3d).empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "pl3basedata.db")) << "nothing is made";
    EXPECT_EQ(other_game_draw_numbers(folder, game::pl3), std::vector<std::int32_t>{first});
}
