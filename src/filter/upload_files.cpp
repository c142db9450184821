/*
 * Writes numbers as upload text files. format_upload_files renders each number with upload_line,
 * encodes it when GBK is chosen and packs the lines into files capped in line count and byte size.
 * upload_file_names names one file after the chosen path, or several with _1, _2 … suffixes.
 * write_upload_files writes each of them with write_file_atomically, and written_upload_note turns
 * the written paths into the message shown.
 */
#include "upload_files.h"

#include "core/error.h"
#include "core/number_functions.h"
#include "core/paths.h"
#include "core/text_codec.h"

namespace ternivo {

std::string upload_line(int number, upload_form form) {
    const std::string digits = pad3(number);
    // Only the first three characters of pad3's result are placed; plain, and any form value
    // outside the three cases, returns that text whole.
    switch (form) {
    case upload_form::commas:
        return {digits[0], ',', digits[1], ',', digits[2]};
    case upload_form::blanks:
        return {digits[0], ' ', digits[1], ' ', digits[2]};
    case upload_form::plain:
        break;
    }
    return digits;
}

std::vector<std::string> format_upload_files(std::span<const int> numbers, const upload_options& options) {
    if (options.max_lines < 1) throw error("每个文件的行数至少是1");
    std::vector<std::string> files;
    int lines = 0;
    for (const int n : numbers) {
        std::string line = upload_line(n, options.form) + "\r\n";
        // The line is encoded before the size check below, so the byte limit counts the GBK bytes
        // actually written.
        if (options.encoding == upload_encoding::gbk) line = utf8_to_gbk(line);
        // A new file starts at the first line, after max_lines lines, or when this line would pass
        // the byte limit: with max_lines 2, five numbers give files of 2, 2 and 1 lines, and no
        // numbers give no file.
        if (files.empty() || lines == options.max_lines ||
            files.back().size() + line.size() > upload_file_byte_limit) {
            files.emplace_back();
            lines = 0;
        }
        files.back() += line;
        ++lines;
    }
    return files;
}

std::vector<std::filesystem::path> upload_file_names(const std::filesystem::path& chosen, std::size_t count) {
    const std::filesystem::path path = with_extension_appended(chosen, ".txt");
    // A single file keeps the name; for three files a path ending in a.txt gives a_1.txt, a_2.txt
    // and a_3.txt beside it, and zero files give no names.
    if (count == 1) return {path};
    std::vector<std::filesystem::path> names;
    const std::string stem = utf8_of(path.stem());
    const std::string extension = utf8_of(path.extension());
    for (std::size_t k = 1; k <= count; ++k)
        names.push_back(path.parent_path() / path_from_utf8(stem + "_" + std::to_string(k) + extension));
    return names;
}

std::vector<std::filesystem::path> write_upload_files(const std::filesystem::path& chosen,
                                                      std::span<const int> numbers,
                                                      const upload_options& options) {
    // Formatting runs first, so a max_lines error is thrown before any file is written.
    const std::vector<std::string> files = format_upload_files(numbers, options);
    const std::vector<std::filesystem::path> names = upload_file_names(chosen, files.size());
    for (std::size_t k = 0; k < files.size(); ++k)
        write_file_atomically(names[k], files[k]);
    return files.empty() ? std::vector<std::filesystem::path>{} : names;
}

std::string written_upload_note(const std::vector<std::filesystem::path>& files) {
    if (files.empty()) return "没有号码，没有写出投注文件";
    std::string note = "已写出" + std::to_string(files.size()) + "个投注文件：";
    for (std::size_t k = 0; k < files.size(); ++k)
        note += (k == 0 ? "" : "、") + utf8_of(files[k].filename());
    return note;
}

} // namespace ternivo
