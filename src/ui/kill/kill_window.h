#pragma once

#include "kill/kill_recommender.h"

#include "kill/kill_export.h"

#include <QWidget>

#include <vector>

class QStringListModel;

namespace ternivo::ui {

struct ui_services;
class base_set_page;
class custom_kill_controls;
class kill_tab_page;
class wrapping_tab_widget;

/// "智能荐杀": a tab per kill kind, the custom kill and the base sets. Every show reloads the scheme
/// files and the start draws; the state and commands are those of `kill_recommender`. The export
/// buttons hand a forecast to the bet filter as a custom condition.
class kill_window final : public QWidget {
    Q_OBJECT
  public:
    explicit kill_window(ui_services& services, QWidget* parent = nullptr);
    ~kill_window() override;

    kill_recommender& logic() { return m_logic; }
    wrapping_tab_widget* pages() const { return m_pages; }
    kill_tab_page* page(kill_kind kind) const { return m_kill_pages[static_cast<std::size_t>(kind)]; }

    /// Drops every result of the game before, as the game changes.
    void follow_game();

  signals:
    /// A forecast handed over to the bet filter as a custom condition, with or without 容错.
    void condition_exported(const ternivo::kill_condition& condition, bool tolerated);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void export_to_filter(kill_kind kind);

    ui_services& m_services;
    kill_recommender m_logic;
    QStringListModel* m_start_draws;
    wrapping_tab_widget* m_pages;
    std::vector<kill_tab_page*> m_kill_pages;
    base_set_page* m_base;
    custom_kill_controls* m_custom;
};

} // namespace ternivo::ui
