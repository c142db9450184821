#pragma once

#include "backtest.h"
#include "base_sets.h"
#include "custom_kill.h"
#include "formula_search.h"
#include "kill_export.h"
#include "kill_grid.h"
#include "kill_kinds.h"
#include "scheme_files.h"
#include "scheme_table.h"

#include "core/draw_table.h"
#include "core/paths.h"
#include "core/progress.h"
#include "filter/filter_conditions.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo {

inline constexpr std::string_view kill_window_caption = "智能荐杀";
inline constexpr std::string_view base_set_wait_message = "正在计算大底，请稍候";
/// The hints the memos start with: on the kill tabs and on the base-set tab.
inline constexpr std::string_view memo_hint =
    "点击表格中某一期所在的行，可在此列出该期的杀号；\n点击“预测期”一行，可列出下期的杀号。";
inline constexpr std::string_view base_set_memo_hint =
    "点击表格中某一期所在的行，可在此列出该期的大底号码；\n点击“预测期”一行，可列出下期的大底号码。";

/// What the boxes of one tab hold, and its last result.
struct kill_tab_state {
    int scheme = 1;    ///< the scheme chooser: 1..20
    int count = 0;     ///< the formula-count box
    int number = 1;    ///< the formula-number box: 1..count
    std::string edit;  ///< the formula edit box
    std::string start; ///< the start-draw box
    kill_grid grid;
    std::string memo{memo_hint};
    bool ran = false; ///< a back-test has filled the grid
};

/// The kill recommender "智能荐杀": the scheme tables of every kind, the base sets and the custom
/// kill, with one method per control of its window. Methods that run a back-test return the failed
/// formula's message, if any; run-time failures throw `error`. File pickers and questions stay with
/// the window, which passes the answers in.
/// The tab a formula search serves: a kill kind's, or with no kind the base-set tab.
using search_tab = std::optional<kill_kind>;

/// A formula search as a worker runs it, gathered from a tab on the program's thread: the request
/// with the custom kill's indicator held by value, and for 优化当前方案 the scheme's formulas.
struct search_job {
    search_request request;
    std::optional<custom_indicator> custom;
    int scheme = 1;
    std::vector<std::string> formulas; ///< formulas 1..count of the current scheme
    std::vector<std::string> used;     ///< every formula of the current scheme
};

/// The job's request, pointing at the indicator the job holds (valid while the job lives).
search_request request_of(const search_job& job);
/// 单个公式搜索 of a job, on any thread with its own history.
search_outcome run_search_job(const history& table, const search_job& job, progress* bar);
/// 优化当前方案 of a job, first half (changes nothing).
rebuild_proposal run_rebuild_job(const history& table, const search_job& job, progress* bar);

/// A base-set back-test as a worker runs it: the style, the formulas and the start draw.
struct base_run_job {
    base_style style = base_style::single;
    std::vector<std::string> formulas;
    std::string start;
};

/// The base-set back-test of a job, on any thread with its own history.
kill_grid run_base_job(const history& table, const base_run_job& job, progress* bar);

class kill_recommender {
  public:
    explicit kill_recommender(const history& table);

    // --- the window's show
    /// Reloads every scheme file of the game from `save_folder` (writing the defaults of missing
    /// ones), sets each formula-number box to 1 and fills the start-draw boxes. A file that cannot
    /// be loaded keeps its table as before and is named in the returned message.
    command_message show(const std::filesystem::path& save_folder, game g);
    /// Forgets every back-test and base-set result (grids and memos), as when the game changes:
    /// nothing of one game's draws is shown under the other's.
    void drop_results();
    /// The draw numbers every start-draw box lists.
    const std::vector<std::int32_t>& start_draws() const { return m_draws; }

    // --- kill tabs (selfsh included once a custom kill is loaded)
    const kill_tab_state& tab(kill_kind kind) const { return m_tabs[index(kind)]; }
    const scheme_table& schemes(kill_kind kind) const;
    void set_edit_text(kill_kind kind, std::string text) { state(kind).edit = std::move(text); }
    /// The formula-count box: throws `error` for a text that is no count of the kind.
    command_message choose_count(kill_kind kind, std::string_view text);
    void choose_number(kill_kind kind, std::string_view text);
    command_message choose_scheme(kill_kind kind, int scheme);
    command_message choose_start(kill_kind kind, std::string_view text);
    /// 确认修改: the edit box's text becomes the current formula; the table is saved and run.
    command_message confirm_edit(kill_kind kind);
    /// 开始分析.
    command_message run(kill_kind kind);
    /// A click on a grid row: the memo lists the row's kills.
    void click_row(kill_kind kind, int row);
    /// 预测结果转至过滤: the condition of the kind's forecast.
    kill_condition export_condition(kill_kind kind) const;

    // --- formula search (单个公式搜索, 优化当前方案), of a kill tab or (no kind) of the base-set tab
    // with its current style
    /// The search request of a tab: its kind, and the custom kill's indicator for selfsh (throws
    /// `error` when none is loaded), or the base-set style.
    search_request search_request_of(search_tab target, int check_draws, search_space_size space) const;
    /// The same as a job that holds what it needs (throws as `search_request_of`).
    search_job search_job_of(search_tab target, int check_draws, search_space_size space) const;
    /// The tab's name for a window title: the kind's caption, or 大底推荐 and the style.
    std::string search_caption(search_tab target) const;
    /// 单个公式搜索: the best formulas of the tab's space; may be cancelled through `bar`.
    search_outcome search(search_tab target, int check_draws, search_space_size space, progress* bar);
    /// A double-click on a search result: the formula goes into the current formula slot as
    /// 确认修改 puts an edited one there (the scheme is saved and the back-test run).
    command_message put_formula(search_tab target, std::string formula);
    /// 优化当前方案, first half: what would replace the formulas 1..count of the current scheme
    /// whose search-window accuracy is below the floor. Changes nothing.
    rebuild_proposal propose_rebuild(search_tab target, int check_draws, search_space_size space,
                                     progress* bar);
    /// The second half, once the user confirmed: writes the replacements into the current scheme,
    /// saves it and runs the back-test. Throws `error` (and changes nothing) when the scheme no
    /// longer holds the formulas the proposal replaces.
    command_message apply_rebuild(search_tab target, const rebuild_proposal& proposal);
    /// The current formula number of a tab.
    int current_number(search_tab target) const { return target ? tab(*target).number : m_base.number; }

    // --- base sets
    const kill_tab_state& base_tab() const { return m_base; }
    base_style style() const { return m_style; }
    const base_set_table& base_sets() const { return m_base_sets; }
    void set_base_edit_text(std::string text) { m_base.edit = std::move(text); }
    command_message choose_style(base_style style, progress* bar);
    command_message choose_base_count(std::string_view text, progress* bar);
    /// The halves of the commands above that change the tab, before a back-test of the new state.
    void select_style(base_style style);
    void select_base_count(std::string_view text);
    /// 确认修改 of the base-set tab without its back-test: the edited formula is saved.
    void store_base_edit();
    /// What 开始分析 of the base-set tab runs now.
    base_run_job base_run() const;
    /// Takes a back-test's grid as the tab's result; returns the failed formula's message, if any.
    command_message take_base_grid(kill_grid grid);
    void choose_base_number(std::string_view text);
    /// Runs nothing: the next run uses it.
    void choose_base_scheme(int scheme);
    void choose_base_start(std::string_view text) { m_base.start = std::string(text); }
    command_message confirm_base_edit(progress* bar);
    command_message run_base(progress* bar);
    void click_base_row(int row);

    // --- custom kill
    const std::optional<custom_kill>& custom() const { return m_custom; }
    const std::filesystem::path& custom_file() const { return m_custom_file; }
    /// 载入自定义杀号 with the chosen file; nothing changes when it cannot be read.
    command_message load_custom(const std::filesystem::path& file);
    /// 产生自定义杀号: writes a new ".scs" file of the settings and loads it.
    command_message create_custom(const custom_kill_settings& settings, const std::filesystem::path& file);

  private:
    static std::size_t index(kill_kind kind) { return static_cast<std::size_t>(kind); }
    kill_tab_state& state(kill_kind kind) { return m_tabs[index(kind)]; }
    scheme_table& scheme_of(kill_kind kind);
    void show_formula(kill_kind kind);
    /// Saves an edited scheme table of the kind (the custom kill's file for selfsh), then keeps it.
    void store(kill_kind kind, scheme_table edited);
    void show_base_formula();
    int base_formula_count() const;

    const history& m_table;
    scheme_files m_files{{}, game::fc3d};
    std::array<kill_tab_state, 13> m_tabs;
    std::array<scheme_table, 13> m_schemes;
    std::vector<std::int32_t> m_draws;

    kill_tab_state m_base;
    base_style m_style = base_style::single;
    base_set_table m_base_sets;

    std::optional<custom_kill> m_custom;
    std::filesystem::path m_custom_file;
};

/// A formula-count or formula-number box's text as a number 1..`high`; throws `error` otherwise.
int box_number(std::string_view text, std::string_view box, int high);

} // namespace ternivo
