#pragma once

#include "core/paths.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace ternivo {

// The one-line confirmations the bet filter shows in its status line after a command that has
// nothing else to show.

/// After 存入预测区: the stored number as three digits ("已存入预测区：005").
inline std::string stored_prediction_note(int number) {
    std::string digits = std::to_string(number);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return "已存入预测区：" + digits;
}

inline constexpr std::string_view cleared_prediction_note = "已清除预测区";

/// After 保存条件 and 保存投注: the file written.
inline std::string saved_conditions_note(const std::filesystem::path& file) {
    return "条件已保存到 " + utf8_of(file);
}
inline std::string saved_results_note(const std::filesystem::path& file) {
    return "投注已保存到 " + utf8_of(file);
}

} // namespace ternivo
