#pragma once

#include "shell/lwr_settings_page.h"
#include "shell/network_settings_page.h"

#include <QWidget>

class QLineEdit;
class QTabWidget;

namespace ternivo::ui {

struct ui_services;
class custom_indicator_page;

/// "设置": a page control of settings pages: "自定义指标设置" (the saved custom indicators), shown
/// first on every show, "个别指标的标准设定" (cold/warm/hot thresholds) and "网络设置" (the
/// addresses of the results pages and of the notice page); more pages join through `insert_page`.
class settings_window final : public QWidget {
    Q_OBJECT
  public:
    explicit settings_window(ui_services& services, QWidget* parent = nullptr);

    /// Inserts a page at `index` (0 = first).
    void insert_page(int index, QWidget* page, const QString& title);
    QTabWidget* pages() const { return m_pages; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* make_lwr_page();
    QWidget* make_network_page();
    void show_current_settings();
    void apply_settings();
    void show_network_settings();
    void apply_network_settings();

    ui_services& m_services;
    shell::lwr_settings_page m_lwr;
    shell::network_settings_page m_network;
    QTabWidget* m_pages;
    custom_indicator_page* m_selfzb = nullptr;
    QLineEdit* m_window = nullptr;
    QLineEdit* m_cold = nullptr;
    QLineEdit* m_hot = nullptr;
    QLineEdit* m_url_3d = nullptr;
    QLineEdit* m_url_pl3 = nullptr;
    QLineEdit* m_url_notice = nullptr;
};

} // namespace ternivo::ui
