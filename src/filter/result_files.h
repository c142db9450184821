#pragma once

#include "value_lists.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo {

/// The choices of the layout dialog (保存方式): 常规方式, or 每行 with the text of its count field.
struct save_style {
    bool per_row = false;             ///< rb_mh (else rb_cgfs)
    std::string per_row_text = "  4"; ///< me_shownum
};

inline constexpr std::string_view result_file_filter = "投注结果文件(*.txt)|*.txt";
inline constexpr std::string_view save_results_title = "保存投注结果";
inline constexpr std::string_view number_file_filter = "号码文件(*.txt)|*.txt";
inline constexpr std::string_view import_numbers_title = " 打开号码存储文件";
inline constexpr std::string_view import_question = "导入到投注列表框中，按是选择覆盖，按否选择追加";

/// Result file text: one number per line, or with `per_row` N each number followed by two blanks
/// and a line break after every (N + 1)-th number. Lines end in CR LF.
std::string format_result_file(const bet_list& results, const save_style& style);

/// Writes the results to `chosen` (".txt" appended unless the name contains it) through a temporary
/// file; returns the path written. Throws `error` when the count field holds no whole number >= 0.
std::filesystem::path save_result_file(const std::filesystem::path& chosen, const bet_list& results,
                                       const save_style& style);

/// The numbers of a number file, whole numbers 0..999 separated by blanks or line breaks, at most
/// `room` of them. Text that ends in blanks or a line break yields one more 0, and a 0 read last is
/// dropped again. Throws `error` naming the first token that is not a number 0..999; then nothing
/// is taken from the file.
std::vector<int> read_number_text(std::string_view text, int room);
std::vector<int> read_number_file(const std::filesystem::path& path, int room);

} // namespace ternivo
