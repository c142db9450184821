#include "paths.h"

namespace ternivo {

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

std::filesystem::path with_extension_appended(const std::filesystem::path& chosen,
                                              std::string_view extension) {
    const std::string name = chosen.string();
    if (name.find(extension) != std::string::npos) return chosen;
    return std::filesystem::path(name + std::string(extension));
}

} // namespace ternivo
