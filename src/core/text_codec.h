#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace ternivo {

/// Text files of the program are GBK with CR LF line ends; inside, all text is UTF-8.
std::string gbk_to_utf8(std::string_view gbk);
std::string utf8_to_gbk(std::string_view utf8);

/// The system's description of a failure, as UTF-8 (Windows gives its messages in UTF-16; taken
/// narrow they would come in the ANSI code page).
std::string system_error_text(const std::error_code& code);

#ifdef _WIN32
/// The UTF-16 text of Windows' own interfaces as UTF-8 (an unpaired surrogate is an error).
std::string utf8_from_wide(std::wstring_view wide);
#endif

/// Whether text holds only ASCII bytes (and so reads alike in every code page).
bool is_ascii(std::string_view text);
/// Whether text is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool is_valid_utf8(std::string_view text);

/// Splits text into lines: CR LF, LF and a lone CR each end a line, so that files written on any
/// system read alike. A line end at the very end of the text starts no further line. Every reader
/// of the program's text files splits through this one function.
std::vector<std::string> split_lines(std::string_view text);

/// The most any text or data file of the program may hold. A larger file (or an endless device
/// chosen by mistake) is refused with a message instead of filling the memory.
inline constexpr std::uintmax_t file_size_limit = std::uintmax_t{256} << 20;

/// Reads a whole file as bytes; throws `error` naming the file when it cannot be read, is no regular
/// file (a folder, a pipe, a device) or holds more than `limit` bytes. The size is checked before
/// reading.
std::string read_file_bytes(const std::filesystem::path& path, std::uintmax_t limit = file_size_limit);
/// Reads a file as read_file_bytes does, after the same checks, handing it to `take` a piece at a
/// time: a reader that meets bad data can stop there by throwing, without reading the rest.
void read_file_pieces(const std::filesystem::path& path, const std::function<void(std::string_view)>& take,
                      std::uintmax_t limit = file_size_limit);
/// The message for a file of more than `limit` bytes.
std::string file_too_large_message(const std::filesystem::path& path, std::uintmax_t limit);
/// The message refusing to write over a name that is no regular file.
std::string not_writable_kind_message(const std::filesystem::path& path);
/// The message for a name that is no regular file.
std::string not_a_regular_file_message(const std::filesystem::path& path);
/// Writes bytes to a temporary file of its own beside `path` (a new name made with exclusive
/// creation, so that writers at the same time never share one and no link is followed), flushes it
/// to the disk and renames it over `path` (then flushes the folder where the system allows it), so
/// that neither a failed write nor a power loss leaves a half-written or empty file behind. A target
/// that exists and is no regular file (a folder, pipe, device or link) is refused naming it.
void write_file_atomically(const std::filesystem::path& path, std::string_view bytes);

/// Reads a GBK text file into UTF-8 lines (split by split_lines). A line that is no valid GBK text
/// is an error naming the file and the line.
std::vector<std::string> read_gbk_lines(const std::filesystem::path& path);
/// Writes UTF-8 lines as a GBK file, each line ended by CR LF.
void write_gbk_lines(const std::filesystem::path& path, const std::vector<std::string>& lines);

} // namespace ternivo
