#pragma once

#include "shell/settings_store.h"

#include <QSettings>

#include <memory>

namespace ternivo::ui {

/// The settings store of the desktop program: QSettings of the organisation "kelvo" (on Windows
/// the registry key HKEY_CURRENT_USER\Software\kelvo).
class qsettings_store final : public shell::settings_store {
  public:
    /// The user's settings of the organisation "kelvo".
    qsettings_store();
    /// Settings kept in the given QSettings (tests use an ini file).
    explicit qsettings_store(std::unique_ptr<QSettings> settings);

    std::optional<int> get_int(std::string_view name) const override;
    std::optional<std::string> get_text(std::string_view name) const override;

  protected:
    void store_int(std::string_view name, int value) override;
    void store_text(std::string_view name, std::string_view value) override;
    void erase(std::string_view name) override;

  private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace ternivo::ui
