#include "qsettings_store.h"

#include "text.h"

namespace ternivo::ui {

namespace {

/// On Windows the settings live in the program's registry key HKEY_CURRENT_USER\Software\kelvo itself
/// (an organisation's QSettings would put them in a sub-key of it); elsewhere in the organisation
/// "kelvo"'s settings file.
std::unique_ptr<QSettings> program_settings() {
#ifdef Q_OS_WIN
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\kelvo"),
                                       QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(QStringLiteral("kelvo"), QString());
#endif
}

} // namespace

qsettings_store::qsettings_store() : m_settings(program_settings()) {}

qsettings_store::qsettings_store(std::unique_ptr<QSettings> settings) : m_settings(std::move(settings)) {}

std::optional<int> qsettings_store::get_int(std::string_view name) const {
    const QVariant value = m_settings->value(qstr(name));
    if (!value.isValid()) return std::nullopt;
    bool ok = false;
    const int number = value.toInt(&ok);
    // A value that is not a number counts as missing and is written again with its default.
    if (!ok) return std::nullopt;
    return number;
}

void qsettings_store::store_int(std::string_view name, int value) {
    m_settings->setValue(qstr(name), value);
    m_settings->sync();
}

std::optional<std::string> qsettings_store::get_text(std::string_view name) const {
    const QVariant value = m_settings->value(qstr(name));
    if (!value.isValid()) return std::nullopt;
    return utf8(value.toString());
}

void qsettings_store::store_text(std::string_view name, std::string_view value) {
    m_settings->setValue(qstr(name), qstr(value));
    m_settings->sync();
}

void qsettings_store::erase(std::string_view name) {
    m_settings->remove(qstr(name));
    m_settings->sync();
}

} // namespace ternivo::ui
