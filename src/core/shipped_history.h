#pragma once

#include "draw_file_format.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ternivo {

/// The list of the shipped files' sizes and digests, kept beside them: one line per file,
/// "NAME SIZE SHA256", lines starting with "#" being comments.
inline constexpr std::string_view shipped_checksums_file = "checksums.txt";

/// What the checksum list says of one file.
struct shipped_checksum {
    std::uintmax_t size = 0;
    std::string sha256;
};

/// The entry of `name` in the checksum list `listing` (the list's text), when it has one.
std::optional<shipped_checksum> find_shipped_checksum(std::string_view listing, std::string_view name);

/// Reads a draw history that ships with the program after checking it against its checksum list
/// in the same folder: it must be a regular file of the listed size and SHA-256. Every failure
/// (no list or no entry, a folder, a device, a link to one, a file cut short or changed, a line
/// that does not read) throws `error` saying what is wrong and naming the file.
draw_file_contents read_shipped_history(const std::filesystem::path& file);

} // namespace ternivo
