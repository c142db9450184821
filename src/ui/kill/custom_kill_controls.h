#pragma once

#include <QObject>

class QLineEdit;

namespace ternivo {
class kill_recommender;
}

namespace ternivo::ui {

struct ui_services;
class kill_tab_page;

/// The custom kill's own row on the tab "自定义杀号": the indicator and its range (read-only),
/// 载入自定义杀号 and 产生自定义杀号. The tab's other boxes stay disabled until a custom kill has run.
class custom_kill_controls final : public QObject {
    Q_OBJECT
  public:
    custom_kill_controls(ui_services& services, kill_recommender& logic, kill_tab_page* page);

    /// Shows the loaded custom kill and enables the tab's boxes once it has run.
    void refresh();

  private:
    void load();
    void generate();

    ui_services& m_services;
    kill_recommender& m_logic;
    kill_tab_page* m_page;
    QLineEdit* m_indicator;
    QLineEdit* m_from;
    QLineEdit* m_to;
};

} // namespace ternivo::ui
