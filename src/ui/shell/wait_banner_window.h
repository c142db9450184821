#pragma once

#include "shell/wait_banner.h"

#include <QWidget>

class QLabel;

namespace ternivo::ui {

struct ui_services;

/// The wait banner: a borderless, stay-on-top aqua window centred on the screen with one label.
/// While it is installed in the session, every long command shows it around its work.
class wait_banner_window final : public QWidget, public shell::wait_banner {
    Q_OBJECT
  public:
    explicit wait_banner_window(ui_services& services, QWidget* parent = nullptr);
    ~wait_banner_window() override;

    void show_text(std::string_view text) override;
    void hide_banner() override;

  private:
    ui_services& m_services;
    QLabel* m_label;
};

} // namespace ternivo::ui
