#pragma once

#include "filter_conditions.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace ternivo {

/// A condition file (.fc): 500 records of 8373 bytes, little-endian, no header.
namespace fc_layout {
inline constexpr std::size_t record_size = 8373;
inline constexpr std::size_t record_count = 500;
inline constexpr std::size_t file_size = record_size * record_count;

// Offsets within a record.
inline constexpr std::size_t text = 0; ///< 200 bytes of GBK text and a zero byte
inline constexpr std::size_t text_room = 201;
inline constexpr std::size_t custom_count = 201;
inline constexpr std::size_t enabled = 205;
inline constexpr std::size_t tolerance_limit = 213;
inline constexpr std::size_t value_count = 345;
inline constexpr std::size_t first_value = 349;
inline constexpr std::size_t tolerated = 8369;

// Records.
inline constexpr std::size_t global_tolerance = 0;
inline constexpr std::size_t first_digit_set = 2; ///< 2, 3, 4: hundreds, tens, units
inline constexpr std::size_t custom_header = 449;
inline constexpr std::size_t first_custom = 450;
} // namespace fc_layout

inline constexpr std::string_view condition_file_filter = "过滤条件格式文件(*.fc)|*.fc";
inline constexpr std::string_view save_conditions_title = "保存过滤条件";
inline constexpr std::string_view load_conditions_title = " 打开过滤条件存储文件";

/// The file image of the conditions. Throws `error`, before anything is produced, when the tolerance
/// text is not a whole number or a custom formula does not fit its 200 bytes.
std::string build_condition_image(const filter_conditions& conditions);

/// `base` reset and then given the conditions of the file image. Throws `error` naming the record
/// when the image is not a valid condition file.
filter_conditions read_condition_image(std::string_view image, filter_conditions base = {});

/// Writes the conditions to `chosen` (".fc" appended unless the name contains it) through a
/// temporary file, so a failed save leaves an earlier file intact. Returns the path written.
std::filesystem::path save_condition_file(const std::filesystem::path& chosen,
                                          const filter_conditions& conditions);

/// Resets `conditions`, then loads the file into them; when the file cannot be read or is no valid
/// condition file, throws `error` and the conditions stay reset.
void load_condition_file(const std::filesystem::path& path, filter_conditions& conditions);

} // namespace ternivo
