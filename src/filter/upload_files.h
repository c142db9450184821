#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo {

/// How a number is written in a file for a betting site: "1,5,2", "1 5 2" or "152".
enum class upload_form { commas, blanks, plain };

struct upload_form_info {
    upload_form form;
    std::string_view example;     ///< the caption of its radio button
    std::string_view object_name; ///< rb_...
};
inline constexpr std::array<upload_form_info, 3> upload_forms = {{
    {upload_form::commas, "1,5,2", "rb_dh"},
    {upload_form::blanks, "1 5 2", "rb_kg"},
    {upload_form::plain, "152", "rb_lx"},
}};

enum class upload_encoding { utf8, gbk };

/// The choices of 导出投注文件.
struct upload_options {
    upload_form form = upload_form::commas;
    upload_encoding encoding = upload_encoding::utf8;
    int max_lines = 1000; ///< lines a file may hold, from 1
};

/// The most bytes one file may hold.
inline constexpr std::size_t upload_file_byte_limit = 256 * 1024;

inline constexpr std::string_view upload_file_filter = "投注文件(*.txt)|*.txt";
inline constexpr std::string_view export_upload_title = "导出投注文件";

/// One number as a line of an upload file, without the line end ("1,5,2").
std::string upload_line(int number, upload_form form);

/// The files' contents: one number a line in list order, each line ended by CR LF, in the chosen
/// encoding; a new file starts when the next line would make the file hold more than `max_lines`
/// lines or more than 256 KB. No numbers, no files. Throws `error` for `max_lines` below 1.
std::vector<std::string> format_upload_files(std::span<const int> numbers, const upload_options& options);

/// The names of `count` files: the chosen name (".txt" appended unless it contains it) for one
/// file; for more, its stem followed by _1, _2 ... before the extension ("bets_1.txt").
std::vector<std::filesystem::path> upload_file_names(const std::filesystem::path& chosen, std::size_t count);

/// Writes the files, each one whole or not at all; returns the names written.
std::vector<std::filesystem::path> write_upload_files(const std::filesystem::path& chosen,
                                                      std::span<const int> numbers,
                                                      const upload_options& options);

/// What the status line says after the export: "已写出N个投注文件：NAME ..." .
std::string written_upload_note(const std::vector<std::filesystem::path>& files);

} // namespace ternivo
