/*
 * Maps kill kinds and the base-set table to files in the save folder of a game, and keeps one
 * `rewritable_text_file` per normalized path, so that every load and save of a path goes through
 * the same object. `load` fills a missing file with defaults. When the defaults cannot be written,
 * the failure becomes a single note, handed out by `take_unsaved_note`.
 */
#include "scheme_files.h"

#include "core/error.h"

namespace ternivo {

std::filesystem::path scheme_file_path(const std::filesystem::path& save_folder, game g,
                                       std::string_view base) {
    // For example, base "dd" under pl3 gives "save/tc_dd.txt", and under any other game
    // "save/dd.txt".
    const std::string prefix = g == game::pl3 ? "tc_" : "";
    return save_folder / (prefix + std::string(base) + ".txt");
}

void scheme_files::locate(std::filesystem::path save_folder, game g) {
    m_folder = std::move(save_folder);
    m_game = g;
}

std::filesystem::path scheme_files::file_of(kill_kind kind) const {
    const kill_kind_info& k = info(kind);
    // A kind with no file base (the custom kill) has no file here and throws.
    if (k.file_base.empty()) throw error("自定义杀号没有固定的方案文件");
    return scheme_file_path(m_folder, m_game, k.file_base);
}

std::filesystem::path scheme_files::base_set_file() const {
    return scheme_file_path(m_folder, m_game, "dd");
}

rewritable_text_file& scheme_files::file(const std::filesystem::path& path) {
    // Relative and absolute spellings of one file share an entry; `try_emplace` constructs the
    // file only on the first request.
    const std::filesystem::path key = std::filesystem::absolute(path).lexically_normal();
    return m_files.try_emplace(key, path).first->second;
}

std::vector<std::string> scheme_files::load(const std::filesystem::path& path,
                                            const std::function<std::vector<std::string>()>& defaults) {
    rewritable_text_file& f = file(path);
    std::error_code ec;
    // An error while checking existence counts as existing, so defaults are never written over a
    // file that merely could not be checked.
    const bool existed = std::filesystem::exists(path, ec) || ec;
    std::vector<std::string> lines = f.load();
    if (!existed) {
        lines = defaults();
        // A folder that cannot be written (a read-only data root) still has the defaults to work
        // with, in memory; the user is told once.
        try {
            f.write(lines);
        } catch (const error& e) {
            // The note is kept only if none is pending and none has been handed out yet.
            if (!m_unsaved_told && !m_unsaved_note)
                m_unsaved_note = std::string(e.what()) + "：默认方案没有保存，本次使用内存中的默认方案";
        }
    }
    return lines;
}

std::optional<std::string> scheme_files::take_unsaved_note() {
    std::optional<std::string> note = std::move(m_unsaved_note);
    m_unsaved_note.reset();
    // The note counts as told only once a caller has taken it.
    if (note) m_unsaved_told = true;
    return note;
}

scheme_table scheme_files::load_scheme_table(kill_kind kind) {
    const std::vector<std::string> lines =
        load(file_of(kind), [&] { return default_scheme_table(kind).lines(); });
    return scheme_table::from_lines(info(kind).formula_count, lines);
}

void scheme_files::save_scheme_table(kill_kind kind, const scheme_table& table) {
    file(file_of(kind)).write(table.lines());
}

void scheme_files::load_base_set_table(base_set_table& table) {
    table.read_lines(load(base_set_file(), [] { return default_base_set_table().lines(); }));
}

void scheme_files::save_base_set_table(const base_set_table& table) {
    file(base_set_file()).write(table.lines());
}

} // namespace ternivo
