#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ternivo {

/// The program's text is UTF-8 on every system; a path is built from it and read back as UTF-8
/// only through these two, so that a name like C:\Users\张三\文档 reads alike on Windows, where a
/// plain std::string path would be taken in the system's ANSI code page.
std::filesystem::path path_from_utf8(std::string_view utf8);
std::string utf8_of(const std::filesystem::path& path);

/// The two games and their table files.
enum class game { fc3d, pl3 };

std::string_view game_name(game g);       ///< "福彩3D" or "体彩排列三"
std::string_view game_table_file(game g); ///< "3dbasedata.db" or "pl3basedata.db"
/// The file of the game's past draws that ships with the program: "3d_history.txt" or "pl3_history.txt".
std::string_view game_history_file(game g);

/// Folders under the data root: "database" (table files, selfzb.txt, help) and "save" (schemes).
std::filesystem::path database_folder(const std::filesystem::path& data_root);
std::filesystem::path save_folder(const std::filesystem::path& data_root);

/// The user's own folder for the program's data, where the desktop program's
/// QStandardPaths::GenericDataLocation puts "kelvo/Ternivo": %LOCALAPPDATA%\kelvo\Ternivo on Windows,
/// $XDG_DATA_HOME/kelvo/Ternivo (~/.local/share/kelvo/Ternivo) elsewhere. Empty when the system
/// names no such folder.
std::filesystem::path user_data_folder();
/// The data root when none is named: the working directory when it already holds a "database"
/// folder or a file can be made in it, otherwise `fallback` (an installed program's working
/// directory, such as Program Files, is no place for the user's tables).
std::filesystem::path default_data_root(const std::filesystem::path& working,
                                        const std::filesystem::path& fallback);

/// A chosen save name keeps its name when it already contains `extension` anywhere, otherwise
/// gets it appended (abc -> abc.fc, my.fc.bak stays).
std::filesystem::path with_extension_appended(const std::filesystem::path& chosen,
                                              std::string_view extension);

} // namespace ternivo
