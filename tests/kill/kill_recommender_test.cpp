/*
 * Drives kill_recommender through its commands against a table_fixture of generated draws. show
 * loads or writes the scheme files, the choose_* commands change a tab and rerun its back-test,
 * and confirm_edit saves a formula into its scheme file. search, propose_rebuild and the job
 * functions find replacement formulas. Each test calls show first and then checks both the tab
 * state, through tab() and base_tab(), and what reached disk, through read_gbk_lines. Commands
 * return nullopt or a message, and throw error on input they refuse.
 */
#include "kill/kill_recommender.h"

#include "core/error.h"
#include "core/text_codec.h"
#include "kill_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace ternivo;
using namespace ternivo::testing;

namespace {

std::vector<int> draws(int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back((i * 379 + 17) % 1000);
    return out;
}

struct recommender_fixture {
    // Members are built in declaration order, so f must stay declared before logic, which is built
    // from f.draws().
    explicit recommender_fixture(int count = 60) : f(draws(count)), logic(f.draws()) {}
    std::filesystem::path save() const { return f.folder / "save"; }
    table_fixture f;
    kill_recommender logic;
};

} // namespace

TEST(KillRecommender, TheFirstShowWritesEverySchemeFile) {
    recommender_fixture r;
    // The first show finds no files, writes them all and returns no message.
    EXPECT_EQ(r.logic.show(r.save(), game::fc3d), std::nullopt);
    for (const kill_kind kind : scheme_file_kinds) {
        EXPECT_TRUE(std::filesystem::exists(r.save() / (std::string(info(kind).file_base) + ".txt")))
            << info(kind).key;
        const kill_tab_state& t = r.logic.tab(kind);
        EXPECT_EQ(t.number, 1);
        EXPECT_EQ(t.edit, "[-1]" + std::string(info(kind).default_key));
        EXPECT_EQ(t.start, qs_at(10)); // the 50th draw from the end of 60
        EXPECT_EQ(t.count, info(kind).default_count);
    }
    // dd.txt is the scheme file of the base-set tab.
    EXPECT_TRUE(std::filesystem::exists(r.save() / "dd.txt"));
    EXPECT_EQ(r.logic.base_tab().edit, "([-3]ge*100)+([-5]shi*10)+([-7]bai)");
    EXPECT_EQ(r.logic.base_tab().count, 50);
    EXPECT_EQ(r.logic.start_draws().size(), 60u);

    // With only 12 draws, a start 50 draws back from the end is not possible, and the start falls
    // back to the first draw.
    recommender_fixture few(12);
    few.logic.show(few.save(), game::pl3);
    EXPECT_EQ(few.logic.tab(kill_kind::bwsh).start, qs_at(0));
    EXPECT_TRUE(std::filesystem::exists(few.save() / "tc_zxemsh.txt"));
}

TEST(KillRecommender, BoxesRunTheBackTest) {
    recommender_fixture r;
    r.logic.show(r.save(), game::fc3d);
    // Choosing a count reruns the tab: 50 draw rows from the start plus 4 more, with 3 formula
    // columns.
    EXPECT_EQ(r.logic.choose_count(kill_kind::bwsh, "3"), std::nullopt);
    const kill_tab_state& t = r.logic.tab(kill_kind::bwsh);
    EXPECT_TRUE(t.ran);
    EXPECT_EQ(t.grid.row_count(), 50 + 4);
    EXPECT_EQ(t.grid.formulas(), 3);
    // Counts that are not numbers or are out of range throw and leave the grid as it was, as the
    // check after them shows.
    EXPECT_THROW(r.logic.choose_count(kill_kind::bwsh, "x"), error);
    EXPECT_THROW(r.logic.choose_count(kill_kind::bwsh, "31"), error);
    EXPECT_EQ(t.grid.formulas(), 3);

    // Choosing number 3 loads that formula into the edit text; 4 exceeds the count of 3 and
    // throws.
    r.logic.choose_number(kill_kind::bwsh, "3");
    EXPECT_EQ(t.edit, "[-3]bai");
    EXPECT_THROW(r.logic.choose_number(kill_kind::bwsh, "4"), error);

    // Starting at index 58 of 60 leaves draws 58 and 59, so 2 draw rows; a draw number not in the
    // table throws.
    r.logic.choose_start(kill_kind::bwsh, qs_at(58));
    EXPECT_EQ(t.grid.row_count(), 2 + 4);
    EXPECT_THROW(r.logic.choose_start(kill_kind::bwsh, "1999001"), error);

    // Choosing a scheme on another tab reruns that tab too, here with 5 formulas.
    r.logic.choose_scheme(kill_kind::dzx, 4);
    EXPECT_EQ(r.logic.tab(kill_kind::dzx).scheme, 4);
    EXPECT_EQ(r.logic.tab(kill_kind::dzx).grid.formulas(), 5);

    // Clicking row 3 fills the memo with show_row_list's text for that row, and clicking row 0
    // clears it.
    r.logic.click_row(kill_kind::bwsh, 3);
    EXPECT_EQ(*show_row_list(t.grid, kill_kind::bwsh, 3), t.memo);
    const std::string memo = t.memo;
    r.logic.click_row(kill_kind::bwsh, 0);
    EXPECT_EQ(t.memo, "");
}

TEST(KillRecommender, ConfirmingAnEditSavesTheTableAndRuns) {
    recommender_fixture r;
    r.logic.show(r.save(), game::fc3d);
    r.logic.choose_scheme(kill_kind::swsh, 3);
    r.logic.choose_count(kill_kind::swsh, "7");
    r.logic.choose_number(kill_kind::swsh, "7");
    r.logic.set_edit_text(kill_kind::swsh, "hz+");
    // Even a formula that fails to parse is saved; the message names formula 7.
    EXPECT_EQ(r.logic.confirm_edit(kill_kind::swsh), "第7条公式有误：运算符号后只能接指标或数据或括号");
    EXPECT_EQ(read_gbk_lines(r.save() / "swsh.txt")[66], "hz+");
    // The next show reads it back.
    r.logic.show(r.save(), game::fc3d);
    EXPECT_EQ(r.logic.schemes(kill_kind::swsh).formula(3, 7), "hz+");
}

TEST(KillRecommender, ABadFileIsReportedKeptAndNeverOverwritten) {
    recommender_fixture r;
    std::filesystem::create_directories(r.save());
    // These bytes do not read as valid text.
    const std::string bad = "\xFF\xFE\r\n";
    std::ofstream(r.save() / "lgcsh.txt", std::ios::binary) << bad;
    // show reports the bad file by name but goes on loading the other kinds.
    const command_message message = r.logic.show(r.save(), game::fc3d);
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find("lgcsh.txt"), std::string::npos) << *message;
    EXPECT_TRUE(std::filesystem::exists(r.save() / "lwrsh.txt")); // the kinds after it still load
    r.logic.set_edit_text(kill_kind::lgc, "1");
    // An edit on a kind whose file failed to load throws, and the bytes on disk stay exactly as
    // written.
    EXPECT_THROW(r.logic.confirm_edit(kill_kind::lgc), error);
    std::ifstream in(r.save() / "lgcsh.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bad);
    EXPECT_EQ(r.logic.schemes(kill_kind::lgc).formula(1, 1), ""); // unchanged by the refused edit
}

TEST(KillRecommender, BaseSets) {
    recommender_fixture r;
    r.logic.show(r.save(), game::fc3d);
    // A base count of 200 runs 200 formulas.
    EXPECT_EQ(r.logic.choose_base_count("200", nullptr), std::nullopt);
    EXPECT_EQ(r.logic.base_tab().grid.formulas(), 200);
    // The group3 style keeps the count of 200 but runs only the 90 formulas of its list.
    r.logic.choose_style(base_style::group3, nullptr);
    EXPECT_EQ(r.logic.base_tab().count, 200); // the count stays; the run is cut to the list
    EXPECT_EQ(r.logic.base_tab().grid.formulas(), 90);
    EXPECT_EQ(r.logic.base_tab().grid.cell(0, 4), "组三公式1");
    EXPECT_EQ(r.logic.base_tab().edit, "(([-4]zdm*100)+([-7]zjm*10)+([-10]zxm))%90+1");
    // Number 90 is the last of the group3 list, so 91 throws.
    r.logic.choose_base_number("90");
    EXPECT_THROW(r.logic.choose_base_number("91"), error);
    r.logic.choose_base_scheme(2);
    r.logic.set_base_edit_text("1");
    r.logic.confirm_base_edit(nullptr);
    const std::vector<std::string> lines = read_gbk_lines(r.save() / "dd.txt");
    // The line index is three block sizes of dd.txt plus 89, the 0-based index of formula 90.
    EXPECT_EQ(lines[1430 + 1000 + 120 + 89], "1");
    EXPECT_EQ(r.logic.base_tab().grid.formulas(), 90);
    // The row just past the draw rows gives a memo listing the set, which includes 001.
    r.logic.click_base_row(r.logic.base_tab().grid.draws() + 1);
    EXPECT_NE(r.logic.base_tab().memo.find("001  "), std::string::npos);
}

TEST(KillRecommender, CustomKills) {
    recommender_fixture r;
    r.logic.show(r.save(), game::fc3d);
    // The custom tab cannot run before a custom indicator exists.
    EXPECT_THROW(r.logic.run(kill_kind::selfsh), error);
    const auto file = r.save() / "hz.scs";
    // create_custom writes the indicator to its file, remembers that file and runs the custom tab
    // at once.
    EXPECT_EQ(r.logic.create_custom({"hz", true, 0, 27}, file), std::nullopt);
    ASSERT_TRUE(r.logic.custom().has_value());
    EXPECT_EQ(r.logic.custom_file(), file);
    const kill_tab_state& t = r.logic.tab(kill_kind::selfsh);
    EXPECT_TRUE(t.ran);
    EXPECT_EQ(t.edit, "[-1]hz");
    EXPECT_EQ(t.grid.cell(0, 3), "指标hz");
    EXPECT_EQ(t.grid.formulas(), 5);

    r.logic.choose_scheme(kill_kind::selfsh, 2);
    r.logic.choose_number(kill_kind::selfsh, "5");
    r.logic.set_edit_text(kill_kind::selfsh, "(hz+5)%28");
    r.logic.confirm_edit(kill_kind::selfsh);
    // The confirmed edit lands in the indicator's own file, not in the save folder's scheme files.
    EXPECT_EQ(read_gbk_lines(file)[107], "(hz+5)%28");

    const kill_condition c = r.logic.export_condition(kill_kind::selfsh);
    EXPECT_EQ(c.formula, "hz");
    EXPECT_EQ(c.values.size(), 27u); // one value killed at most: four formulas of scheme 2 are empty

    // A file that cannot be read changes nothing.
    std::ofstream(r.save() / "bad.scs", std::ios::binary) << "hz\r\nx\r\n";
    // A file whose contents cannot be read throws and leaves the current custom file in place.
    EXPECT_THROW(r.logic.load_custom(r.save() / "bad.scs"), error);
    EXPECT_EQ(r.logic.custom_file(), file);
    // A new custom kill saved under that name replaces it, as the user chose.
    r.logic.create_custom({"kd", true, 0, 9}, r.save() / "bad.scs");
    EXPECT_EQ(read_gbk_lines(r.save() / "bad.scs")[0], "kd");
    EXPECT_EQ(r.logic.choose_scheme(kill_kind::selfsh, 1), std::nullopt); // scheme 2 stayed chosen
    r.logic.set_edit_text(kill_kind::selfsh, "kd%5");
    r.logic.confirm_edit(kill_kind::selfsh);
    EXPECT_EQ(read_gbk_lines(r.save() / "bad.scs")[3], "kd%5");
}

// 单个公式搜索 and 优化当前方案 on a tab: a result put into the slot is saved and run; the rebuild
// proposes without writing, and writes the scheme file only when applied.
TEST(KillRecommender, SearchAndRebuildOfTheCurrentScheme) {
    // 120 draws leave room for back-test windows of 30 draws.
    recommender_fixture r(120);
    r.logic.show(r.save(), game::fc3d);
    const std::filesystem::path file = r.save() / "swsh.txt";
    r.logic.choose_scheme(kill_kind::swsh, 3);
    r.logic.choose_count(kill_kind::swsh, "4");
    r.logic.choose_number(kill_kind::swsh, "2");

    // A search over 30 check draws returns default_search_results candidates, best first.
    const search_outcome outcome = r.logic.search(kill_kind::swsh, 30, search_space_size::small, nullptr);
    ASSERT_EQ(outcome.results.size(), static_cast<std::size_t>(default_search_results));
    EXPECT_EQ(outcome.windows.check_draws(), 30);
    EXPECT_EQ(r.logic.put_formula(kill_kind::swsh, outcome.results[0].formula), std::nullopt);
    EXPECT_EQ(r.logic.schemes(kill_kind::swsh).formula(3, 2), outcome.results[0].formula);
    EXPECT_EQ(read_gbk_lines(file)[2 * 30 + 1], outcome.results[0].formula);
    EXPECT_NE(r.logic.tab(kill_kind::swsh).grid.cell(0, 4).find("公式2"), std::string::npos);

    // Formula 1 kills the draw's own digit: always wrong, below the baseline.
    r.logic.choose_number(kill_kind::swsh, "1");
    r.logic.set_edit_text(kill_kind::swsh, "shi");
    r.logic.confirm_edit(kill_kind::swsh);
    // The bytes taken before proposing show that propose_rebuild writes nothing.
    const std::string before = read_file_bytes(file);
    const rebuild_proposal proposal =
        r.logic.propose_rebuild(kill_kind::swsh, 30, search_space_size::small, nullptr);
    EXPECT_EQ(read_file_bytes(file), before);
    ASSERT_FALSE(proposal.replacements.empty());
    EXPECT_EQ(proposal.scheme, 3);
    // Formula 1 comes first among the replacements, with its old text kept.
    EXPECT_EQ(proposal.replacements[0].number, 1);
    EXPECT_EQ(proposal.replacements[0].old_formula, "shi");
    for (const formula_replacement& rep : proposal.replacements)
        EXPECT_NE(rep.replacement.formula, outcome.results[0].formula); // already in the scheme

    // Applying writes each replacement to its line, 2*30 + number - 1, and loads the first one
    // into the edit text.
    EXPECT_EQ(r.logic.apply_rebuild(kill_kind::swsh, proposal), std::nullopt);
    const std::vector<std::string> lines = read_gbk_lines(file);
    for (const formula_replacement& rep : proposal.replacements)
        EXPECT_EQ(lines[static_cast<std::size_t>(2 * 30 + rep.number - 1)], rep.replacement.formula);
    EXPECT_EQ(r.logic.tab(kill_kind::swsh).edit, proposal.replacements[0].replacement.formula);
    // A proposal whose formulas the scheme no longer holds is refused.
    const std::string after = read_file_bytes(file);
    // The formulas the proposal would replace are gone now, so it throws and the file keeps its
    // bytes.
    EXPECT_THROW(r.logic.apply_rebuild(kill_kind::swsh, proposal), error);
    EXPECT_EQ(read_file_bytes(file), after);

    // Searching throws on the custom tab when no custom indicator exists.
    EXPECT_THROW(r.logic.search(kill_kind::selfsh, 30, search_space_size::small, nullptr), error);
}

// A job gathered from the tabs holds what its worker needs: changing the tabs after it was made
// changes nothing it computes, and its results taken back are what the one-step commands give.
TEST(KillRecommender, JobsHoldWhatTheirWorkerNeeds) {
    recommender_fixture r(120);
    r.logic.show(r.save(), game::fc3d);
    r.logic.choose_scheme(kill_kind::swsh, 2);
    // The job copies the scheme number and its formulas from the tab at the time it is made.
    const search_job job = r.logic.search_job_of(kill_kind::swsh, 30, search_space_size::small);
    EXPECT_EQ(job.scheme, 2);
    EXPECT_EQ(job.formulas, r.logic.schemes(kill_kind::swsh).formulas(2, r.logic.tab(kill_kind::swsh).count));
    const search_outcome direct = r.logic.search(kill_kind::swsh, 30, search_space_size::small, nullptr);
    // Changing the scheme after the job was made must not change what the job computes.
    r.logic.choose_scheme(kill_kind::swsh, 5);
    // run_search_job needs only the draws and the job, and gives the same formulas as the direct
    // search.
    const search_outcome from_job = run_search_job(r.f.draws(), job, nullptr);
    ASSERT_EQ(from_job.results.size(), direct.results.size());
    for (std::size_t i = 0; i < direct.results.size(); ++i)
        EXPECT_EQ(from_job.results[i].formula, direct.results[i].formula);
    EXPECT_EQ(run_rebuild_job(r.f.draws(), job, nullptr).scheme, 2);

    // The base sets: the style chosen, the run computed from the job and taken back, as choose_style.
    recommender_fixture once(60), twice(60);
    once.logic.show(once.save(), game::fc3d);
    twice.logic.show(twice.save(), game::fc3d);
    once.logic.choose_style(base_style::group3, nullptr);
    // select_style only chooses the style; the tab is not run until a result is taken back.
    twice.logic.select_style(base_style::group3);
    const base_run_job base = twice.logic.base_run();
    EXPECT_EQ(base.style, base_style::group3);
    EXPECT_FALSE(twice.logic.base_tab().ran);
    // take_base_grid puts the job's grid into the base tab and returns no message.
    EXPECT_EQ(twice.logic.take_base_grid(run_base_job(twice.f.draws(), base, nullptr)), std::nullopt);
    ASSERT_EQ(twice.logic.base_tab().grid.row_count(), once.logic.base_tab().grid.row_count());
    // Each row text must match, so the job path gives the same grid as choose_style.
    for (int row = 0; row < once.logic.base_tab().grid.row_count(); ++row)
        EXPECT_EQ(twice.logic.base_tab().grid.row_text(row), once.logic.base_tab().grid.row_text(row));
}
