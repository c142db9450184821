#pragma once

#include "base_sets.h"
#include "kill_kinds.h"
#include "load_refusals.h"
#include "scheme_table.h"

#include "core/paths.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace ternivo {

/// The scheme file of a base name for a game: "save/NAME.txt", "save/tc_NAME.txt" for 体彩排列三.
std::filesystem::path scheme_file_path(const std::filesystem::path& save_folder, game g,
                                       std::string_view base);

/// Reads a GBK text file into lines; throws `error` naming the file when it cannot be read or is no
/// valid GBK, and then records it as refused.
std::vector<std::string> read_scheme_lines(const std::filesystem::path& file, load_refusals& refusals);
/// Writes lines as a GBK file with CR LF through a temporary file; refused files are not written.
void write_scheme_lines(const std::filesystem::path& file, const std::vector<std::string>& lines,
                        const load_refusals& refusals);

/// The scheme files of one game in the folder "save": written with the defaults when missing,
/// read whole, rewritten whole.
class scheme_files {
  public:
    scheme_files(std::filesystem::path save_folder, game g, load_refusals& refusals)
        : m_folder(std::move(save_folder)), m_game(g), m_refusals(refusals) {}

    std::filesystem::path file_of(kill_kind kind) const;
    std::filesystem::path base_set_file() const;

    /// Creates the kind's file with the default table when it does not exist (and the folder with it).
    void ensure_scheme_file(kill_kind kind);
    void ensure_base_set_file();

    /// The kind's table from its file (made first when missing).
    scheme_table load_scheme_table(kill_kind kind);
    void save_scheme_table(kill_kind kind, const scheme_table& table);

    /// Reads the base-set file into `table` (made first when missing); schemes whose block the
    /// file lacks keep what `table` held.
    void load_base_set_table(base_set_table& table);
    void save_base_set_table(const base_set_table& table);

  private:
    void ensure(const std::filesystem::path& file, const std::vector<std::string>& lines);

    std::filesystem::path m_folder;
    game m_game;
    load_refusals& m_refusals;
};

} // namespace ternivo
