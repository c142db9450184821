#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ternivo {

/// A GBK text file that the program reads whole and writes back whole (the custom indicators, the
/// kill scheme files). A file that failed to load is never written: until a later load succeeds,
/// `write` refuses with a message naming the file and the bad line, so that lines the program could
/// not read are never replaced by the few it could.
///
///     rewritable_text_file file(path);
///     lines = file.load();           // throws error naming the file and the line; writes refused
///     if (bad) file.refuse_writes("文件 … 第 3 行 …");  // the owner's own reading of a line failed
///     file.write(changed_lines);     // throws the refusal while the last load failed
class rewritable_text_file {
  public:
    explicit rewritable_text_file(std::filesystem::path path) : m_path(std::move(path)) {}

    const std::filesystem::path& path() const { return m_path; }

    /// The file's lines (none when it does not exist). A failure is thrown and remembered: writes
    /// stay refused until a load succeeds.
    std::vector<std::string> load();
    /// Marks what was loaded as unusable, for a line the owner could not make sense of; `reason`
    /// names the file and the line.
    void refuse_writes(std::string reason);
    /// Whether the last load succeeded (and nothing refused writes since).
    bool loaded() const { return m_loaded && !m_failure; }
    /// The message a refused write throws: why the file could not be read, and that it is kept.
    std::string refusal() const;

    /// Replaces the file's contents by `lines` (GBK, CR LF, written atomically), creating its
    /// folder when missing. Refused with `refusal()` unless the last load succeeded.
    void write(const std::vector<std::string>& lines);

  private:
    std::filesystem::path m_path;
    bool m_loaded = false;
    std::optional<std::string> m_failure;
};

} // namespace ternivo
