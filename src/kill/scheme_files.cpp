#include "scheme_files.h"

#include "core/error.h"
#include "core/text_codec.h"

namespace ternivo {

void load_refusals::check_writable(const std::filesystem::path& file) const {
    if (refused(file))
        throw error("文件 " + file.string() +
                    " 载入时出错，为免覆盖其中的内容，现不写入该文件。请修复或删除该文件后重新载入。");
}

std::filesystem::path scheme_file_path(const std::filesystem::path& save_folder, game g,
                                       std::string_view base) {
    const std::string prefix = g == game::pl3 ? "tc_" : "";
    return save_folder / (prefix + std::string(base) + ".txt");
}

std::vector<std::string> read_scheme_lines(const std::filesystem::path& file, load_refusals& refusals) {
    try {
        std::vector<std::string> lines = read_gbk_lines(file);
        refusals.accept(file);
        return lines;
    } catch (const error& e) {
        refusals.refuse(file);
        throw error("无法载入文件 " + file.string() + "：" + e.what());
    }
}

void write_scheme_lines(const std::filesystem::path& file, const std::vector<std::string>& lines,
                        const load_refusals& refusals) {
    refusals.check_writable(file);
    write_gbk_lines(file, lines);
}

std::filesystem::path scheme_files::file_of(kill_kind kind) const {
    const kill_kind_info& k = info(kind);
    if (k.file_base.empty()) throw error("自定义杀号没有固定的方案文件");
    return scheme_file_path(m_folder, m_game, k.file_base);
}

std::filesystem::path scheme_files::base_set_file() const {
    return scheme_file_path(m_folder, m_game, "dd");
}

void scheme_files::ensure(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) return;
    std::filesystem::create_directories(m_folder, ec);
    m_refusals.accept(file); // a refused file the user removed may be made anew
    write_scheme_lines(file, lines, m_refusals);
}

void scheme_files::ensure_scheme_file(kill_kind kind) {
    const std::filesystem::path file = file_of(kind);
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) return;
    ensure(file, default_scheme_table(kind).lines());
}

void scheme_files::ensure_base_set_file() {
    const std::filesystem::path file = base_set_file();
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) return;
    ensure(file, default_base_set_table().lines());
}

scheme_table scheme_files::load_scheme_table(kill_kind kind) {
    ensure_scheme_file(kind);
    return scheme_table::from_lines(info(kind).formula_count, read_scheme_lines(file_of(kind), m_refusals));
}

void scheme_files::save_scheme_table(kill_kind kind, const scheme_table& table) {
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    write_scheme_lines(file_of(kind), table.lines(), m_refusals);
}

void scheme_files::load_base_set_table(base_set_table& table) {
    ensure_base_set_file();
    table.read_lines(read_scheme_lines(base_set_file(), m_refusals));
}

void scheme_files::save_base_set_table(const base_set_table& table) {
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    write_scheme_lines(base_set_file(), table.lines(), m_refusals);
}

} // namespace ternivo
