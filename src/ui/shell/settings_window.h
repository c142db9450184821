#pragma once

#include "shell/lwr_settings_page.h"
#include "shell/network_settings_page.h"
#include "shell/prize_settings_page.h"

#include <QWidget>

#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QTabWidget;

namespace ternivo::ui {

struct ui_services;
class custom_indicator_page;

/// "设置": a page control of settings pages: "自定义指标设置" (the saved custom indicators), shown
/// first on every show, "个别指标的标准设定" (cold/warm/hot thresholds), "网络设置" (each game's
/// draw sources in the order they are tried, each with its address, 恢复默认 and a tick; the notice
/// page; 启动时自动更新) and "奖金设置" (the price of a bet and the
/// prizes 历史验证 counts with); more pages join through `insert_page`.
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
    /// One row per source of `g`: its tick, its address and 恢复默认.
    QGroupBox* make_source_group(QWidget* page, game g);
    QWidget* make_prize_page();
    void show_current_settings();
    void apply_settings();
    void show_network_settings();
    void apply_network_settings();
    void show_prize_settings();
    void apply_prize_settings();

    ui_services& m_services;
    shell::lwr_settings_page m_lwr;
    shell::network_settings_page m_network;
    shell::prize_settings_page m_prizes;
    QTabWidget* m_pages;
    custom_indicator_page* m_selfzb = nullptr;
    QLineEdit* m_window = nullptr;
    QLineEdit* m_cold = nullptr;
    QLineEdit* m_hot = nullptr;
    /// A row of a game's source list.
    struct source_row {
        std::string name;
        QCheckBox* tick = nullptr;
        QLineEdit* address = nullptr;
    };
    std::vector<source_row> m_sources_3d;
    std::vector<source_row> m_sources_pl3;
    QLineEdit* m_url_notice = nullptr;
    QCheckBox* m_auto_update = nullptr;
    QLineEdit* m_price = nullptr;
    QLineEdit* m_single = nullptr;
    QLineEdit* m_group3 = nullptr;
    QLineEdit* m_group6 = nullptr;
};

} // namespace ternivo::ui
