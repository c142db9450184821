#pragma once

#include "base_sets.h"
#include "kill_kinds.h"
#include "scheme_table.h"

#include "core/paths.h"
#include "core/rewritable_text_file.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo {

/// The scheme file of a base name for a game: "save/NAME.txt", "save/tc_NAME.txt" for 体彩排列三.
std::filesystem::path scheme_file_path(const std::filesystem::path& save_folder, game g,
                                       std::string_view base);

/// The scheme files of one game in the folder "save": written with the defaults when missing,
/// read whole, rewritten whole. Each file is remembered across loads, so that a file that failed
/// to load is never written until it loads again (the user fixed it) or is gone (the user removed
/// it and the defaults take its place).
class scheme_files {
  public:
    scheme_files(std::filesystem::path save_folder, game g) : m_folder(std::move(save_folder)), m_game(g) {}

    /// Another game or data root, as a game switch or the next show gives it.
    void locate(std::filesystem::path save_folder, game g);

    std::filesystem::path file_of(kill_kind kind) const;
    std::filesystem::path base_set_file() const;

    /// The kind's table from its file; a missing file is written with the default table first.
    /// Throws `error` naming the file and the line that could not be read.
    scheme_table load_scheme_table(kill_kind kind);
    void save_scheme_table(kill_kind kind, const scheme_table& table);

    /// Reads the base-set file into `table` (made first when missing); schemes whose block the
    /// file lacks keep what `table` held.
    void load_base_set_table(base_set_table& table);
    void save_base_set_table(const base_set_table& table);

    /// When a missing file was given the defaults in memory because it could not be written: the
    /// message saying so, given once for the life of the object.
    std::optional<std::string> take_unsaved_note();

    /// The remembered file at `path`, for files of other kinds (a custom kill).
    rewritable_text_file& file(const std::filesystem::path& path);

  private:
    std::vector<std::string> load(const std::filesystem::path& path,
                                  const std::function<std::vector<std::string>()>& defaults);

    std::filesystem::path m_folder;
    game m_game;
    std::map<std::filesystem::path, rewritable_text_file> m_files;
    std::optional<std::string> m_unsaved_note;
    bool m_unsaved_told = false;
};

} // namespace ternivo
