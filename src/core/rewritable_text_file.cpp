/*
 * Reads and rewrites a whole GBK file, remembering whether the last load succeeded so that write
 * throws the refusal instead of replacing lines the program could not read.
 */
#include "rewritable_text_file.h"

#include "error.h"
#include "paths.h"
#include "text_codec.h"

namespace ternivo {

std::vector<std::string> rewritable_text_file::load() {
    m_loaded = false;
    m_failure.reset();
    std::error_code ec;
    // A missing file loads as empty, but a failing existence check falls through to the read,
    // whose error is then remembered.
    if (!std::filesystem::exists(m_path, ec) && !ec) {
        m_loaded = true;
        return {};
    }
    try {
        std::vector<std::string> lines = read_gbk_lines(m_path);
        m_loaded = true;
        return lines;
    } catch (const error& e) {
        m_failure = e.what();
        throw;
    }
}

void rewritable_text_file::refuse_writes(std::string reason) {
    m_failure = std::move(reason);
}

std::string rewritable_text_file::refusal() const {
    const std::string why = m_failure ? *m_failure : "程序还没有读取文件 " + utf8_of(m_path);
    return why + "。为免丢失其中的内容，修正该文件之前程序不会改写它。";
}

void rewritable_text_file::write(const std::vector<std::string>& lines) {
    if (!loaded()) throw error(refusal());
    std::error_code ec;
    std::filesystem::create_directories(m_path.parent_path(), ec);
    write_gbk_lines(m_path, lines);
}

} // namespace ternivo
