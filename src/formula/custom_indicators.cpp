/*
 * Splits and joins saved custom-indicator lines and keeps the list in step with its file. Each
 * change first calls `check_writable`, copies `m_lines`, edits the copy and hands it to `save`.
 * `save` writes through `m_file` and replaces `m_lines` only after the write succeeds. A failed
 * write therefore never leaves the list showing lines the file lacks; when the file had loaded,
 * the list is read back from disk.
 */
#include "custom_indicators.h"

#include "formula_engine.h"

#include "core/error.h"
#include "core/text_codec.h"
#include "core/text_values.h"

namespace ternivo {

std::string formula_of_line(std::string_view line) {
    const std::size_t space = line.find(' ');
    // Without a space the whole line is the formula, and `name_of_line` gives an empty name.
    return std::string(space == std::string_view::npos ? line : line.substr(0, space));
}

std::string name_of_line(std::string_view line) {
    const std::size_t space = line.find(' ');
    return space == std::string_view::npos ? std::string() : std::string(line.substr(space + 1));
}

std::string custom_indicator_line(std::string_view formula, std::string_view name) {
    return trim_blanks(std::string(formula) + " " + std::string(name));
}

std::filesystem::path custom_indicator_file(const std::filesystem::path& database_folder) {
    return database_folder / "selfzb.txt";
}

std::vector<std::string> load_custom_indicator_lines(const std::filesystem::path& file) {
    std::error_code ec;
    // A missing file, or one whose existence cannot be checked, gives an empty list. The error
    // code is absorbed, so no exception is thrown.
    if (!std::filesystem::exists(file, ec)) return {};
    return read_gbk_lines(file);
}

void custom_indicator_list::load() {
    // The list is cleared first, so when `m_file.load()` throws the list stays empty.
    m_lines.clear();
    m_lines = m_file.load();
}

void custom_indicator_list::check_writable() {
    if (m_file.loaded()) return;
    try {
        load();
    } catch (const error&) {
        throw error(m_file.refusal());
    }
}

void custom_indicator_list::save(std::vector<std::string> lines) {
    try {
        m_file.write(lines);
    } catch (const error& e) {
        // A file that never loaded passes its error on unchanged. Otherwise the list is read again
        // so that it matches what the file now holds.
        if (!m_file.loaded()) throw;
        load();
        throw error(std::string(e.what()) + "；自定义指标没有保存。");
    }
    m_lines = std::move(lines);
}

std::string custom_indicator_list::add(std::string_view formula, std::string_view name) {
    check_writable();
    std::vector<std::string> lines = m_lines;
    lines.push_back(custom_indicator_line(formula, name));
    save(std::move(lines));
    // The line is stored whatever the formula's check result is; the returned text only reports
    // names that are no indicator key.
    return formula_evaluator::prepare(trim_blanks(formula)).unknown_key_warning();
}

std::string custom_indicator_list::remove(std::optional<std::size_t> selected) {
    check_writable();
    if (!selected || *selected >= m_lines.size()) return "请先选择你要删除的指标";
    std::vector<std::string> lines = m_lines;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*selected));
    save(std::move(lines));
    return {};
}

std::string custom_indicator_list::check_modify(std::optional<std::size_t> selected) {
    check_writable();
    if (!selected || *selected >= m_lines.size()) return "请先选择你要修改的指标";
    return {};
}

std::string custom_indicator_list::modify(std::size_t index, std::string_view formula,
                                          std::string_view name) {
    check_writable();
    // An out-of-range index throws the same text that `check_modify` returns.
    if (index >= m_lines.size()) throw error("请先选择你要修改的指标");
    std::vector<std::string> lines = m_lines;
    lines[index] = custom_indicator_line(formula, name);
    save(std::move(lines));
    return formula_evaluator::prepare(trim_blanks(formula)).unknown_key_warning();
}

} // namespace ternivo
