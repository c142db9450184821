#pragma once

#include "app_session.h"
#include "source_update.h"

#include "core/draw_text_file.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace ternivo::shell {

/// The grid columns of the data-maintenance window.
enum class draw_column { qs = 0, hm = 1 };

/// The wait banner's text while 在线更新 fetches the results page.
inline constexpr std::string_view update_wait_message = "正在更新，请稍候";

/// What 在线更新 works from, gathered on the program's thread: the game, its sources as the
/// settings have them, the draws as they are, and the update's options.
struct update_job {
    game g = game::fc3d;
    std::vector<draw_source> sources;
    history_snapshot draws;
    update_options options;
};

/// The commands of the data-maintenance window over the session's draw table. Each command either
/// returns the text to show (empty: nothing to show) or throws `error` with the message for an
/// error box; a command that throws leaves the table as it was.
class data_maintenance {
  public:
    explicit data_maintenance(app_session& session) : m_session(session) {}

    /// "数据更新(" + game name + ")".
    std::string caption() const;
    /// On show: the cursor goes to the newest draw and 20 rows back.
    void prepare_show();

    /// Makes row `index` (0 = oldest) the current row, as selecting it in the grid does.
    void select_row(std::size_t index);
    /// Writes a value typed into a grid cell into row `index` and refreshes that row's computed
    /// fields. Text that is no whole number, a number outside 0..999, a reserved or an existing
    /// draw number is refused.
    void edit_cell(std::size_t index, draw_column column, std::string_view text);

    /// "保存修改 ": recomputes the stored derived fields of the current row and saves it.
    std::string save_edit();
    /// "添加": adds a draw from the two texts of the add dialog.
    std::string add(std::string_view qs_text, std::string_view hm_text);
    /// "删除": deletes the current row.
    std::string delete_current();
    /// " 记事本覆盖导入    " / " 记事本追加导入    ", first step: reads the draw file (under the wait
    /// banner) without changing anything, for the preview.
    draw_file_contents read_import(const std::filesystem::path& path) const;
    /// The preview the user confirms before an import: the format found, the number of draws, the
    /// first and last draw, and what the import will do to the table.
    std::string import_preview(const draw_file_contents& contents, import_mode mode) const;
    /// Second step, once the user agreed: imports the draws read (a replacing import of no draws
    /// empties the table, as the preview said).
    std::string import_draws(const draw_file_contents& contents, import_mode mode);
    /// Both steps without a preview; a replacing import of a file without draws is refused.
    std::string import_file(const std::filesystem::path& path, import_mode mode);
    /// "导出到记事本  ": writes every row to a draw text file; ".txt" is appended unless the name
    /// already contains it. Returns the one-line confirmation naming the rows and the file.
    std::string export_file(const std::filesystem::path& chosen);
    /// "   计算字段完全更新    ": recomputes the stored derived fields of every row; returns the
    /// one-line confirmation ("计算字段已更新：7731 期").
    std::string refresh_all();
    /// "在线更新": the update of the current game from its sources as the settings have them
    /// (`run_source_update`), under the wait banner; the draws it brings are added with their
    /// dates. Returns the update's message; when no source could be used or the sources disagree,
    /// nothing changes and `error` carries the message.
    std::string online_update();
    /// The three steps of 在线更新, the middle one free to run on another thread: what the update
    /// works from (the table settled first), the update itself (reads only the job and fetches
    /// through `fetch`), and its draws added to the table with the message to show.
    update_job prepare_update();
    static update_result run_update_job(const update_job& job, const fetch_function& fetch);
    std::string take_update(const update_result& result);

  private:
    std::int32_t checked_qs(std::string_view text) const;
    std::int32_t checked_hm(std::string_view text) const;

    app_session& m_session;
};

/// Adds the draws of an update (computed on another thread or not) to the session's table, with
/// their dates, and returns the update's message; an update that failed or was refused changes
/// nothing and throws `error` with its message.
std::string apply_update(app_session& session, const update_result& result);

} // namespace ternivo::shell
