#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo {

/// Text files of the program are GBK with CR LF line ends; inside, all text is UTF-8.
std::string gbk_to_utf8(std::string_view gbk);
std::string utf8_to_gbk(std::string_view utf8);

/// Splits text at LF, dropping a CR before it, so that CR LF and LF files read alike.
std::vector<std::string> split_lines(std::string_view text);

/// The most any text or data file of the program may hold. A larger file (or an endless device
/// chosen by mistake) is refused with a message instead of filling the memory.
inline constexpr std::uintmax_t file_size_limit = std::uintmax_t{256} << 20;

/// Reads a whole file as bytes; throws `error` naming the file when it cannot be read or holds more
/// than `limit` bytes. A regular file's size is checked before reading; other files (devices,
/// pipes) are read until the limit.
std::string read_file_bytes(const std::filesystem::path& path, std::uintmax_t limit = file_size_limit);
/// The message for a file of more than `limit` bytes.
std::string file_too_large_message(const std::filesystem::path& path, std::uintmax_t limit);
/// Writes bytes to a temporary file beside `path` and renames it over `path`, so that a failed
/// write never leaves a half-written file behind.
void write_file_atomically(const std::filesystem::path& path, std::string_view bytes);

/// Reads a GBK text file into UTF-8 lines (CR LF or LF). A line that is no valid GBK text is an
/// error naming the file and the line.
std::vector<std::string> read_gbk_lines(const std::filesystem::path& path);
/// Writes UTF-8 lines as a GBK file, each line ended by CR LF.
void write_gbk_lines(const std::filesystem::path& path, const std::vector<std::string>& lines);

} // namespace ternivo
