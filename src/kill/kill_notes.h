#pragma once

#include "core/paths.h"

#include <filesystem>
#include <string>

namespace ternivo {

// The one-line confirmations the kill window shows in a tab's status line after a command that
// writes a file.

/// After 确认修改: the formula saved into the scheme file.
inline std::string saved_formula_note(int scheme, int number) {
    return "已保存修改：方案" + std::to_string(scheme) + "的第" + std::to_string(number) + "个公式";
}

/// After 产生自定义杀号: the new custom kill file.
inline std::string created_custom_note(const std::filesystem::path& file) {
    return "已产生自定义杀号：" + utf8_of(file);
}

} // namespace ternivo
