#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace ternivo {

/// The two games and their table files.
enum class game { fc3d, pl3 };

std::string_view game_name(game g);       ///< "福彩3D" or "体彩排列三"
std::string_view game_table_file(game g); ///< "3dbasedata.db" or "pl3basedata.db"
/// The file of the game's past draws that ships with the program: "3d_history.txt" or "pl3_history.txt".
std::string_view game_history_file(game g);

/// Folders under the data root: "database" (table files, selfzb.txt, help) and "save" (schemes).
std::filesystem::path database_folder(const std::filesystem::path& data_root);
std::filesystem::path save_folder(const std::filesystem::path& data_root);

/// A chosen save name keeps its name when it already contains `extension` anywhere, otherwise
/// gets it appended (abc -> abc.fc, my.fc.bak stays).
std::filesystem::path with_extension_appended(const std::filesystem::path& chosen,
                                              std::string_view extension);

} // namespace ternivo
