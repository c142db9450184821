/*
 * Carries out the data-maintenance window's commands on the session's draw table: checking typed
 * draw numbers and digits, editing, adding and deleting rows, importing and exporting text files,
 * recomputing stored fields, and the online update. Each write that changes a row runs inside a
 * table_transaction, and commit is the last step after post, so a throw on the way skips the
 * commit. Slow steps hold a wait_scope on the session banner only for as long as they run. The
 * online update is split into prepare_update on the program's thread, run_update_job, which reads
 * only the job and fetches through the function it is given, and take_update, which hands the
 * result to apply_update.
 */
#include "data_maintenance.h"

#include "results_page.h"
#include "source_update.h"

#include "core/text_values.h"

#include "core/error.h"
#include "core/history_series.h"
#include "core/number_functions.h"
#include "core/paths.h"

namespace ternivo::shell {

namespace {

/// Rows kept visible above the newest draw when the window opens.
constexpr int rows_shown_before_newest = 20;

// Wraps user input in curly quotes inside error messages, so an empty or space-padded entry still
// shows where it sits.
std::string quoted(std::string_view text) {
    return "“" + std::string(text) + "”";
}

} // namespace

std::string data_maintenance::caption() const {
    return "数据更新(" + m_session.game_name() + ")";
}

// Outside changes are picked up first, so the cursor lands 20 rows before the newest draw of the
// table as it is now.
void data_maintenance::prepare_show() {
    m_session.notice_outside_changes();
    m_session.position_before_newest(rows_shown_before_newest);
}

// An index past the last row is ignored here, whereas edit_cell throws for it. The table cursor is
// moved by the row's draw number, then the session position is set to the same index over the
// session's draws.
void data_maintenance::select_row(std::size_t index) {
    draw_table& table = m_session.table();
    if (index >= table.row_count()) return;
    table.seek(table.row(index).qs());
    // The views open where the grid was left.
    m_session.position().set_index(m_session.draws(), index);
}

// Checks run in order and the first failure throws: not a whole number ("abc"), not positive ("0"
// or "-3"), then a reserved number.
std::int32_t data_maintenance::checked_qs(std::string_view text) const {
    const auto qs = parse_whole_number(text);
    if (!qs) throw error("期数" + quoted(text) + "不是有效的整数");
    if (*qs <= 0) throw error("期数必须是正整数，" + std::to_string(*qs) + " 不能作为期数");
    if (is_reserved_qs(*qs)) throw error(reserved_qs_message());
    return *qs;
}

// Accepts 0 through 999 only: "1000" and "-5" are refused, while "7" gives 7.
std::int32_t data_maintenance::checked_hm(std::string_view text) const {
    const auto hm = parse_whole_number(text);
    if (!hm) throw error("号码" + quoted(text) + "不是有效的整数");
    if (*hm < 0 || *hm > 999) throw error("号码 " + std::to_string(*hm) + " 超出 000～999 的范围");
    return *hm;
}

// Both the row and the text are checked before the transaction opens, so refused input never takes
// the write lock.
void data_maintenance::edit_cell(std::size_t index, draw_column column, std::string_view text) {
    draw_table& table = m_session.table();
    if (index >= table.row_count()) throw error("所选的记录已不存在");
    // The draw the user sees in that grid row; the rows may change when the write lock is taken.
    const std::int32_t qs = table.row(index).qs();
    // Any column other than qs writes the digits field.
    const field target = column == draw_column::qs ? field::qs : field::hm;
    const std::int32_t value = column == draw_column::qs ? checked_qs(text) : checked_hm(text);
    table_transaction transaction(table);
    // The row is found again by draw number rather than by index, because rows can move while the
    // lock is being taken; if another program has deleted the draw, the edit is dropped.
    if (!table.seek(qs))
        throw error("第 " + std::to_string(qs) + " 期已被另一个程序删除，所做的修改没有保存");
    // Writing a row's own number back is allowed; only a change to a number held by another row is
    // refused. With 2026001 and 2026002 present, typing 2026002 into row 2026001 throws.
    if (column == draw_column::qs && value != qs && table.find(value))
        throw error("期数 " + std::to_string(value) + " 已经存在，不能重复");
    table.edit();
    table.write(target, value);
    refresh_computed_fields(table, m_session.lwr());
    table.post();
    transaction.commit();
}

// Acts on whichever row select_row or the grid left current; the empty return means there is
// nothing to show.
std::string data_maintenance::save_edit() {
    draw_table& table = m_session.table();
    table_transaction transaction(table);
    refresh_computed_fields(table, m_session.lwr());
    table.post();
    transaction.commit();
    return {};
}

// Both texts are checked and the duplicate is looked up before the transaction opens; the new row
// then gets its computed fields before it is posted.
std::string data_maintenance::add(std::string_view qs_text, std::string_view hm_text) {
    const std::int32_t qs = checked_qs(qs_text);
    const std::int32_t hm = checked_hm(hm_text);
    draw_table& table = m_session.table();
    if (table.find(qs)) throw error("期数 " + std::to_string(qs) + " 已经存在，不能重复添加");
    table_transaction transaction(table);
    table.append();
    table.write(field::qs, qs);
    table.write(field::hm, hm);
    refresh_computed_fields(table, m_session.lwr());
    table.post();
    transaction.commit();
    return {};
}

// Deletes at once with no transaction and no recompute, so later rows keep fields that were
// computed with this draw present.
std::string data_maintenance::delete_current() {
    m_session.table().delete_row();
    return {};
}

// Only reads the file, so the preview can be shown or cancelled without touching the table.
draw_file_contents data_maintenance::read_import(const std::filesystem::path& path) const {
    wait_scope wait(m_session.banner(), "正在读取文件，请稍候");
    return read_draw_file(path);
}

// A note on unread lines, when there is one, ends in "。\n", which puts it on a line of its own
// ahead of what follows.
std::string data_maintenance::import_preview(const draw_file_contents& contents, import_mode mode) const {
    const auto& entries = contents.entries;
    const std::string table_rows = std::to_string(m_session.table().row_count());
    std::string unread = contents.unread_note();
    if (!unread.empty()) unread += "。\n";
    // A file without draws gets its own wording: an adding import does nothing, while a replacing
    // import empties the table, so the user is asked to confirm that with the current row count.
    if (entries.empty()) {
        if (mode == import_mode::add) return unread + "文件中没有开奖数据，追加导入不会添加任何数据。";
        return unread + "文件中没有开奖数据。覆盖导入将清空数据表中现有的 " + table_rows +
               " 期开奖数据。\n确定要清空数据表吗？";
    }
    // First and last refer to the file's order, not to the smallest and largest draw numbers.
    std::string text = "文件格式：" + contents.format.description() + "\n共 " +
                       std::to_string(entries.size()) + " 期，第一期 " + std::to_string(entries.front().qs) +
                       "（" + pad3(entries.front().hm) + "），最后一期 " + std::to_string(entries.back().qs) +
                       "（" + pad3(entries.back().hm) + "）\n";
    text += unread;
    if (mode == import_mode::replace)
        text += "覆盖导入将先删除数据表中现有的 " + table_rows + " 期开奖数据。";
    else
        text += "追加导入只添加数据表中还没有的期号。";
    return text + "\n继续导入吗？";
}

// The count is taken inside the inner scope, so the wait banner is gone before the result text is
// built.
std::string data_maintenance::import_draws(const draw_file_contents& contents, import_mode mode) {
    std::size_t added = 0;
    {
        wait_scope wait(m_session.banner(), "正在导入数据，请稍候");
        // empty_replace::allow lets a replacing import with no entries empty the table, as the
        // preview warned.
        added = ternivo::import_draws(m_session.table(), contents.entries, mode, m_session.lwr(),
                                      empty_replace::allow);
    }
    std::string text = "导入完成，共导入 " + std::to_string(added) + " 期开奖数据";
    if (const std::string note = contents.unread_note(); !note.empty()) text += "（" + note + "）";
    return text;
}

std::string data_maintenance::import_file(const std::filesystem::path& path, import_mode mode) {
    const draw_file_contents contents = read_import(path);
    // With no preview to confirm it, a replacing import of an empty file is refused here, before
    // the table is touched.
    if (mode == import_mode::replace && contents.entries.empty()) throw error(empty_replace_message());
    return import_draws(contents, mode);
}

// The name is passed through with_extension_appended with ".txt"; outside changes are picked up
// first, and the reported count is the table's row count after the export.
std::string data_maintenance::export_file(const std::filesystem::path& chosen) {
    const std::filesystem::path path = with_extension_appended(chosen, ".txt");
    m_session.notice_outside_changes(); // export the draws as the file holds them now
    const draw_table& table = m_session.table();
    {
        wait_scope wait(m_session.banner(), "正在导出数据，请稍候");
        export_draw_file(table, path);
    }
    return "已导出 " + std::to_string(table.row_count()) + " 期开奖数据到 " + utf8_of(path);
}

std::string data_maintenance::refresh_all() {
    wait_scope wait(m_session.banner(), "正在更新计算字段，请稍候");
    refresh_all_computed_fields(m_session.table(), m_session.lwr());
    return "计算字段已更新：" + std::to_string(m_session.table().row_count()) + " 期";
}

// All three update steps run on this thread. The fetch lambda captures this to reach the session's
// page fetcher, and the banner is closed before take_update, which opens its own banner only when
// there are draws to add.
std::string data_maintenance::online_update() {
    const update_job job = prepare_update();
    update_result result;
    {
        wait_scope wait(m_session.banner(), update_wait_message);
        const fetch_function fetch = [this](const page_request& request) {
            return m_session.pages().fetch(request);
        };
        result = run_update_job(job, fetch);
    }
    return take_update(result);
}

// The table is settled before the snapshot is taken, so the job sees the draws as stored.
// Cross-checking is switched on, and the session's date is passed so recent draws can be judged.
update_job data_maintenance::prepare_update() {
    m_session.settle_table();
    return {m_session.game(),
            m_session.update_sources(),
            m_session.snapshot(),
            {.cross_check = true, .today = m_session.today()}};
}

// Static and reads only the job, which is what lets it run away from the program's thread.
update_result data_maintenance::run_update_job(const update_job& job, const fetch_function& fetch) {
    return run_source_update(job.g, job.sources, job.draws->rows(), fetch, job.options);
}

std::string data_maintenance::take_update(const update_result& result) {
    return apply_update(m_session, result);
}

// A failed or refused update throws its message and leaves the table alone. Otherwise the draws
// are added in add mode, and the banner and import are skipped when the update brought none; the
// message is returned either way.
std::string apply_update(app_session& session, const update_result& result) {
    if (result.result == update_result::outcome::failed || result.result == update_result::outcome::refused)
        throw error(result.message);
    if (!result.draws.empty()) {
        wait_scope wait(session.banner(), update_wait_message);
        ternivo::import_draws(session.table(), entries_to_import(result), import_mode::add, session.lwr());
    }
    return result.message;
}

} // namespace ternivo::shell
