#pragma once

#include "filter_conditions.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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
/// In the room after the values: the mark "MORE" and the value from which on every value is
/// allowed ("N及以上"). A record without the mark allows only the values it lists.
inline constexpr std::size_t at_least_mark = 8353;
inline constexpr std::size_t at_least = 8357;
inline constexpr std::string_view at_least_mark_bytes = "MORE";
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

/// Reads a condition file's image as its bytes come, in pieces of any size. It keeps only what the
/// records hold: their fixed fields and as many values as each says it has. Most of a file is unused
/// room for values, so a file is read through a few hundred kilobytes instead of its 4 MB.
class condition_image_reader {
  public:
    condition_image_reader();

    /// Takes the next bytes of the image.
    void feed(std::string_view bytes);
    /// `base` reset and then given the conditions of the image fed, as read_condition_image does.
    filter_conditions finish(filter_conditions base = {}) const;

  private:
    void take(std::size_t record, std::size_t at, std::string_view bytes);

    std::uintmax_t m_size = 0;
    std::string m_fixed;               ///< per record, its flags, counts and limit
    std::string m_texts;               ///< per custom record, its text
    std::vector<std::string> m_values; ///< per record, the bytes of the values it holds
    std::vector<std::size_t> m_value_bytes;
};

/// Writes the conditions to `chosen` (".fc" appended unless the name contains it) through a
/// temporary file, so a failed save leaves an earlier file intact. Returns the path written.
std::filesystem::path save_condition_file(const std::filesystem::path& chosen,
                                          const filter_conditions& conditions);

/// Resets `conditions`, then loads the file into them; when the file cannot be read or is no valid
/// condition file, throws `error` and the conditions stay reset.
void load_condition_file(const std::filesystem::path& path, filter_conditions& conditions);

} // namespace ternivo
