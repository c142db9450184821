/*
 * Maps each game to its name and file names, and builds the program's folders: the data root, its
 * "database" and "save" subfolders, and a per-user folder. Text turns into a path and back only
 * through u8string in both directions. The per-user base comes from LocalAppData on Windows, or
 * from XDG_DATA_HOME or HOME elsewhere. Choosing the data root tests the working directory by
 * creating and removing a probe file.
 */
#include "paths.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
// needs the declarations of windows.h above
#include <shlobj.h>
#endif

namespace ternivo {

std::filesystem::path path_from_utf8(std::string_view utf8) {
    // Copying the bytes into a u8string makes the constructor take them as UTF-8, not in the
    // native narrow encoding.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8_of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string_view game_name(game g) {
    return g == game::fc3d ? "福彩3D" : "体彩排列三";
}

std::string_view game_table_file(game g) {
    return g == game::fc3d ? "3dbasedata.db" : "pl3basedata.db";
}

std::string_view game_history_file(game g) {
    return g == game::fc3d ? "3d_history.txt" : "pl3_history.txt";
}

std::filesystem::path database_folder(const std::filesystem::path& data_root) {
    return data_root / "database";
}

std::filesystem::path save_folder(const std::filesystem::path& data_root) {
    return data_root / "save";
}

std::filesystem::path user_data_folder() {
#ifdef _WIN32
    PWSTR folder = nullptr;
    std::filesystem::path base;
    if (SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &folder) == S_OK) base = folder;
    // Freed even when the call failed, as the shell function requires; freeing a null pointer does
    // nothing.
    CoTaskMemFree(folder);
#else
    std::filesystem::path base;
    // A relative XDG_DATA_HOME is ignored, since the XDG rules call for an absolute path; an unset
    // or empty one falls back to HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
#endif
    // With no base, an empty path comes back instead of a relative kelvo/Ternivo under the working
    // directory.
    if (base.empty()) return {};
    return base / "kelvo" / "Ternivo";
}

namespace {

/// Whether a file can be made in `folder`: tried, since permissions alone do not tell (a read-only
/// medium, Windows' protected folders).
bool can_write_in(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / ".ternivo-write-probe";
    {
        // Append mode leaves an existing file of that name untruncated; the inner scope closes the
        // stream before the removal.
        std::ofstream out(probe, std::ios::binary | std::ios::app);
        if (!out) return false;
    }
    std::error_code ignored;
    // A failed removal is ignored: the file was made, and that is all the probe asks.
    std::filesystem::remove(probe, ignored);
    return true;
}

} // namespace

std::filesystem::path default_data_root(const std::filesystem::path& working,
                                        const std::filesystem::path& fallback) {
    std::error_code ec;
    // An existing database folder wins without testing writes; an is_directory error reads as
    // false, and an empty fallback keeps the working directory rather than returning nothing.
    if (std::filesystem::is_directory(database_folder(working), ec) || can_write_in(working) ||
        fallback.empty())
        return working;
    return fallback;
}

std::filesystem::path with_extension_appended(const std::filesystem::path& chosen,
                                              std::string_view extension) {
    const std::string name = utf8_of(chosen);
    // The search runs over the whole path text, folder names included, not only the file name.
    if (name.find(extension) != std::string::npos) return chosen;
    return path_from_utf8(name + std::string(extension));
}

} // namespace ternivo
