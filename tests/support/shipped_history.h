#pragma once

#include "core/sha256.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace ternivo::testing {

/// Writes a draw history as the program ships it: the file and its line (size and SHA-256) in the
/// folder's checksum list.
inline void ship_history(const std::filesystem::path& folder, const std::string& name,
                         const std::string& text) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << text;
    std::ofstream(folder / "checksums.txt", std::ios::binary | std::ios::app)
        << name << " " << text.size() << " " << sha256_hex(text) << "\n";
}

} // namespace ternivo::testing
