#pragma once

#include "bet_set.h"
#include "choosers.h"
#include "filter_check.h"
#include "filter_conditions.h"
#include "result_files.h"
#include "value_lists.h"

#include "core/draw_table.h"
#include "core/history_series.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ternivo {

inline constexpr std::string_view bet_filter_caption = "投注过滤";
inline constexpr std::string_view filter_wait_message = "正在过滤中，请稍候.";
inline constexpr std::string_view prediction_row_present_message =
    "在投注或过滤前，如果预测区存在，必须先清除预测区，否则条件设置可能存在错误。请你重新设置条件。";
inline constexpr std::string_view no_bets_message = "请先进行投注。";
inline constexpr std::string_view no_selection_message = "请先在右边的列表框中选择一组号码";
inline constexpr std::string_view add_numbers_caption = "添加号码";
inline constexpr std::string_view results_forgotten_message = "彩票类型已切换，过滤结果已清除，请重新过滤";
inline constexpr std::string_view remove_numbers_caption = "滤除号码";

/// 过滤 as a worker runs it: copies of the bets, the conditions and the cold/warm/hot settings.
struct filter_run_job {
    bet_list bets;
    filter_conditions conditions;
    lwr_settings lwr;
};

/// The filter run of a job, on any thread with its own history (see run_filter).
bet_list run_filter_job(const history& table, const filter_run_job& job);

/// 历史验证 as a worker runs it: copies of the bets, the bet type, the conditions and the
/// cold/warm/hot settings, and the period.
struct filter_check_job {
    bet_list bets;
    bet_type type = bet_type::single;
    filter_conditions conditions;
    lwr_settings lwr;
    int last = 0;
};

/// The check of a job, on any thread with its own history (see run_filter_check).
filter_check_report run_check_job(const history& table, const filter_check_job& job, progress* meter);

/// The bet filter (投注过滤): bet type, bet set, result set and conditions, with one method per
/// button of its window. A method returns the message to show, if any; run-time failures throw
/// `error`. Dialogs stay with the window, which passes their outcome in.
class bet_filter {
  public:
    /// `lwr` is the live cold/warm/hot setting of the program; it must outlive the filter.
    /// `store` is the table the prediction row is written to; `draws` the draws as the filter reads
    /// them (kept up to date by their owner).
    bet_filter(draw_table& store, const history& draws, const lwr_settings& lwr);

    // --- state
    bet_type type() const { return m_type; }
    void set_bet_type(bet_type type) { m_type = type; }
    const bet_list& bets() const { return m_bets; }
    const bet_list& results() const { return m_results; }
    filter_conditions& conditions() { return m_conditions; }
    const filter_conditions& conditions() const { return m_conditions; }
    /// The window caption: "投注过滤", after a run "投注过滤  耗时N微秒".
    const std::string& caption() const { return m_caption; }

    // --- result view
    std::vector<std::pair<std::string, std::string>> result_rows() const {
        return result_grid_rows(m_results);
    }
    std::string count_text() const { return bet_count_text(m_results); }   ///< l_tz
    std::string amount_text() const { return bet_amount_text(m_results); } ///< l_tzje

    // --- choosers
    chooser_request digit_chooser(std::size_t position) { return digit_chooser_request(m_draws, position); }
    chooser_request condition_chooser(std::size_t index);
    chooser_request custom_chooser() { return custom_chooser_request(m_draws); }

    // --- bets
    /// 投注. A prediction row present is deleted instead, with the message to start again.
    command_message generate_bets();
    /// 随机生成 with the text of e_random.
    command_message random_bets(std::string_view count_text);
    /// 添加 and 滤除 with the memo text of the number-list dialog.
    void add_numbers(std::string_view listed);
    void remove_numbers(std::string_view listed);
    void single_to_group(); ///< 单转组
    void group_to_single(); ///< 组转单

    // --- filtering
    /// 过滤: the bet set through every condition into the result set.
    command_message run_filter();
    /// 过滤 in three parts, for running the filter on another thread: what may refuse it or change
    /// the table (as run_filter), the job, and the results it gave with the time it took.
    command_message begin_filter();
    filter_run_job filter_job() const { return {m_bets, m_conditions, m_lwr}; }
    void take_filter_results(bet_list results, std::chrono::microseconds elapsed);
    /// 历史验证: the bet set through every condition in each of the last `last` draws, as if that draw
    /// were the next one (see run_filter_check); the report is kept for check_report(). Without
    /// bets, or with a prediction row (which is deleted, as 过滤 does), nothing is checked and the
    /// message says why. A cancelled check throws `operation_cancelled` and keeps the last report.
    command_message check_history(int last, progress* meter = nullptr);
    /// 历史验证 in two halves, for running the check on another thread: what may refuse it or
    /// change the table (no bets, a bad tolerance limit, a stored prediction row, which is deleted
    /// and named), then the check itself, which only reads the table.
    command_message begin_check();
    void run_check(int last, progress* meter);
    /// The second half as a job for another thread, and the report it made taken back.
    filter_check_job check_job(int last) const;
    void take_check_report(filter_check_report report) { m_check = std::move(report); }
    const filter_check_report& check_report() const { return m_check; }
    /// After a switch of the game: the result set, filtered by the other game's draws, is emptied and
    /// the caption loses that run's time; the bet set stays, for 过滤 on the new game. Returns what
    /// to tell the user when there were results.
    command_message forget_results();
    /// 重置: the conditions only; bet type and sets stay.
    void reset() { m_conditions.reset(); }

    // --- condition files
    std::filesystem::path save_conditions(const std::filesystem::path& chosen) const;
    /// Loads a chosen file; on failure throws `error` and the conditions are reset.
    void load_conditions(const std::filesystem::path& path);

    // --- prediction row and result files
    /// 存入预测区 with the selected grid row (1 = first number; 0 or nothing = no selection).
    command_message store_prediction(std::optional<int> selected_row);
    /// 清除预测区.
    void clear_prediction();
    std::filesystem::path save_results(const std::filesystem::path& chosen, const save_style& style) const;
    /// 导入号码: `replace` is the Yes answer. Nothing changes when the file is refused.
    void import_numbers(const std::filesystem::path& path, bool replace);
    /// 导入号码 of numbers read elsewhere (pasted, or the result of 大底运算): the result set keeps at
    /// most 1000 numbers, the rest is left out. Returns how many were taken.
    int take_numbers(std::span<const int> numbers, bool replace);

  private:
    bool delete_prediction_row();
    void set_both(bet_list numbers);

    draw_table& m_table;
    const history& m_draws;
    const lwr_settings& m_lwr;
    bet_type m_type = bet_type::single;
    bet_list m_bets;
    bet_list m_results;
    filter_conditions m_conditions;
    std::string m_caption{bet_filter_caption};
    filter_check_report m_check;
};

} // namespace ternivo
