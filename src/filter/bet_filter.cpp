/*
 * Carries the state behind the bet filter window: bet set, result set, conditions, the last check
 * report, and the prediction row written into the shared draw table. Commands that change the bets
 * go through set_both, so the result set equals the bet set until a filter run replaces it.
 * Filtering and checking are split into a begin step that may refuse or delete the prediction row,
 * a job of copies that a worker runs against its own history, and a take step. The begin step runs
 * first, so the prediction row is gone before the draws are read.
 */
#include "bet_filter.h"

#include "condition_file.h"
#include "core/text_values.h"
#include "filter_run.h"

#include "core/draw_row.h"
#include "core/error.h"

#include <algorithm>
#include <chrono>
#include <random>

namespace ternivo {

bet_filter::bet_filter(draw_table& store, const history& draws, const lwr_settings& lwr)
    : m_table(store), m_draws(draws), m_lwr(lwr) {}

chooser_request bet_filter::condition_chooser(std::size_t index) {
    return condition_chooser_request(m_draws, standard_conditions()[index]);
}

// Moves the table onto the prediction row when one exists and deletes it. The result tells callers
// whether there was one, so they can refuse the command.
bool bet_filter::delete_prediction_row() {
    if (!m_table.seek(prediction_qs)) return false;
    m_table.delete_row();
    return true;
}

// Both sets get the same numbers: one copy, then the argument is moved into the results.
void bet_filter::set_both(bet_list numbers) {
    m_bets = numbers;
    m_results = std::move(numbers);
}

command_message bet_filter::forget_results() {
    const bool had_results = !m_results.empty();
    m_results.clear();
    m_caption = std::string(bet_filter_caption);
    if (!had_results) return std::nullopt;
    return std::string(results_forgotten_message);
}

command_message bet_filter::generate_bets() {
    // With a prediction row present nothing is generated; the row is deleted and the user must
    // press again.
    if (delete_prediction_row()) return std::string(prediction_row_present_message);
    set_both(ternivo::generate_bets(m_type, m_conditions.digits()));
    return std::nullopt;
}

command_message bet_filter::random_bets(std::string_view count_text) {
    const auto n = parse_whole_number(count_text);
    if (!n) return "随机生成的注数必须是整数，“" + trim_blanks(count_text) + "”不是有效的整数";
    if (*n > bet_list::capacity)
        return "随机生成的注数不能超过" + std::to_string(bet_list::capacity) + "注，请输入1～" +
               std::to_string(bet_list::capacity) + "之间的数";
    // Seeded from the steady clock XORed with random_device, so repeated presses give different
    // sequences of numbers 0 to 999.
    std::mt19937 random(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        std::random_device{}());
    std::uniform_int_distribution<int> number(0, 999);
    bet_list drawn;
    for (int i = 0; i < *n; ++i)
        drawn.add_number(number(random));
    set_both(std::move(drawn));
    return std::nullopt;
}

void bet_filter::add_numbers(std::string_view listed) {
    // Edits the result set, not the bet set; set_both then makes the edited list the new bet set
    // too, so filtered results can be extended and filtered again.
    set_both(add_listed(m_results, listed));
}
void bet_filter::remove_numbers(std::string_view listed) {
    set_both(remove_listed(m_results, listed));
}
void bet_filter::single_to_group() {
    set_both(ternivo::single_to_group(m_results));
}
void bet_filter::group_to_single() {
    set_both(ternivo::group_to_single(m_results));
}

command_message bet_filter::run_filter() {
    // Timing starts before begin_filter, so the caption's microseconds include its checks and any
    // deletion.
    const auto started = std::chrono::steady_clock::now();
    if (const command_message refused = begin_filter()) return refused;
    bet_list results = run_filter_job(m_draws, filter_job());
    take_filter_results(std::move(results), std::chrono::duration_cast<std::chrono::microseconds>(
                                                std::chrono::steady_clock::now() - started));
    return std::nullopt;
}

command_message bet_filter::begin_filter() {
    if (m_bets.empty()) return std::string(no_bets_message);
    m_conditions.tolerance_limit(); // a limit that is no whole number stops the run here
    if (delete_prediction_row()) return std::string(prediction_row_present_message);
    return std::nullopt;
}

void bet_filter::take_filter_results(bet_list results, std::chrono::microseconds elapsed) {
    m_results = std::move(results);
    m_caption = std::string(bet_filter_caption) + "  耗时" + std::to_string(elapsed.count()) + "微秒";
}

bet_list run_filter_job(const history& table, const filter_run_job& job) {
    return run_filter(table, job.bets, job.conditions, job.lwr);
}

command_message bet_filter::check_history(int last, progress* meter) {
    if (const command_message refused = begin_check()) return refused;
    run_check(last, meter);
    return std::nullopt;
}

command_message bet_filter::begin_check() {
    if (m_bets.empty()) return std::string(no_bets_message);
    m_conditions.tolerance_limit(); // a limit that is no whole number stops the check here
    if (delete_prediction_row()) return std::string(prediction_row_present_message);
    return std::nullopt;
}

void bet_filter::run_check(int last, progress* meter) {
    // Runs in the calling thread; meter may be null. A throw from the check leaves m_check as it
    // was, since it is assigned only on return.
    m_check = run_check_job(m_draws, check_job(last), meter);
}

filter_check_job bet_filter::check_job(int last) const {
    return {m_bets, m_type, m_conditions, m_lwr, last};
}

filter_check_report run_check_job(const history& table, const filter_check_job& job, progress* meter) {
    return run_filter_check(table, job.bets, job.type, job.conditions, job.lwr, job.last, meter);
}

std::filesystem::path bet_filter::save_conditions(const std::filesystem::path& chosen) const {
    return save_condition_file(chosen, m_conditions);
}

void bet_filter::load_conditions(const std::filesystem::path& path) {
    load_condition_file(path, m_conditions);
}

command_message bet_filter::store_prediction(std::optional<int> selected_row) {
    // Grid rows are 1-based: row 1 is the first number. Zero, no value or a row past the count
    // means no selection.
    if (!selected_row || *selected_row < 1 || *selected_row > m_results.count())
        return std::string(no_selection_message);
    const int number = m_results.entry(*selected_row).number();
    cursor_guard guard(m_table);
    table_transaction transaction(m_table);
    // An existing prediction row is edited in place; otherwise a new row is appended and given
    // prediction_qs.
    if (m_table.seek(prediction_qs)) {
        m_table.edit();
    } else {
        m_table.append();
        m_table.write(field::qs, prediction_qs);
    }
    m_table.write(field::hm, number);
    // Computed fields are refreshed with the live cold/warm/hot settings before post. Commit runs
    // only after post returns, so a throw in between leaves the transaction uncommitted.
    refresh_computed_fields(m_table, m_lwr);
    m_table.post();
    transaction.commit();
    return std::nullopt;
}

void bet_filter::clear_prediction() {
    delete_prediction_row();
}

std::filesystem::path bet_filter::save_results(const std::filesystem::path& chosen,
                                               const save_style& style) const {
    return save_result_file(chosen, m_results, style);
}

namespace {

/// The most numbers 导入号码 puts in the result set.
constexpr int import_limit = 1000;

} // namespace

void bet_filter::import_numbers(const std::filesystem::path& path, bool replace) {
    // The room for the file is 1000 when replacing, else 1000 minus the current count, at least 0.
    // With 900 results and an append, at most 100 numbers are read.
    const int room = replace ? import_limit : std::max(0, import_limit - m_results.count());
    take_numbers(read_number_file(path, room), replace);
}

int bet_filter::take_numbers(std::span<const int> numbers, bool replace) {
    bet_list taken = replace ? bet_list{} : m_results;
    // The cap is applied again here because callers also pass numbers read elsewhere. For example,
    // 950 kept and 80 new numbers take 50 and return 50.
    const int room = std::max(0, import_limit - taken.count());
    const int count = std::min(room, static_cast<int>(numbers.size()));
    for (const int n : numbers.first(static_cast<std::size_t>(count)))
        taken.add_number(n);
    set_both(std::move(taken));
    return count;
}

} // namespace ternivo
