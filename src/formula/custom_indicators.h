#pragma once

#include "core/rewritable_text_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo {

/// A saved custom indicator line: the formula, one space, the name (which may hold spaces or be
/// empty). The formula never holds a space, so the first space separates the two.
std::string formula_of_line(std::string_view line);
std::string name_of_line(std::string_view line);
/// Formula, one space and name, with blanks trimmed at both ends of the whole line.
std::string custom_indicator_line(std::string_view formula, std::string_view name);

/// The file "selfzb.txt" (GBK, CR LF, one line per custom indicator).
std::filesystem::path custom_indicator_file(const std::filesystem::path& database_folder);
/// The lines of the file; none when it does not exist.
std::vector<std::string> load_custom_indicator_lines(const std::filesystem::path& file);

/// The saved custom indicators as the settings page manages them. Every change rewrites the file;
/// when the file cannot be written the list stays as it is on disk and the error says why. A file
/// that failed to load is never rewritten: every change is refused, naming the file and the bad
/// line, until the file has been mended and loads.
class custom_indicator_list {
  public:
    explicit custom_indicator_list(std::filesystem::path file) : m_file(std::move(file)) {}

    /// Reads the file again (an empty list when it does not exist). On failure the list is empty,
    /// the error is thrown, and changes stay refused until a load succeeds.
    void load();
    const std::vector<std::string>& lines() const { return m_lines; }
    const std::filesystem::path& file() const { return m_file.path(); }

    /// Returns the warning for names in the formula that are no indicator key (empty when none).
    std::string add(std::string_view formula, std::string_view name);
    /// Without a selection: "请先选择你要删除的指标"; otherwise removes the line and returns "".
    std::string remove(std::optional<std::size_t> selected);
    /// Without a selection: "请先选择你要修改的指标"; otherwise "".
    std::string check_modify(std::optional<std::size_t> selected);
    /// Returns the warning for names that are no indicator key, as `add`.
    std::string modify(std::size_t index, std::string_view formula, std::string_view name);

    /// Throws the refusal while the file fails to load; a file mended since the last failed load is
    /// loaded again first.
    void check_writable();

  private:
    void save(std::vector<std::string> lines);

    rewritable_text_file m_file;
    std::vector<std::string> m_lines;
};

} // namespace ternivo
