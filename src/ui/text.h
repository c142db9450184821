#pragma once

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace ternivo::ui {

/// Text crosses between the UTF-8 strings of the libraries and QString only here.
inline QString qstr(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string utf8(const QString& text) {
    return text.toStdString();
}

inline std::filesystem::path to_path(const QString& text) {
    return std::filesystem::path(text.toStdU16String());
}

inline QString from_path(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

/// The file-dialog filter of a "描述(*.ext)|*.ext" text: its description, which names the pattern.
inline QString file_dialog_filter(std::string_view filter) {
    return qstr(filter.substr(0, filter.find('|')));
}

} // namespace ternivo::ui
