#pragma once

#include "kill/kill_recommender.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QTableWidget;

namespace ternivo::ui {

struct ui_services;
class search_options_bar;

/// "单个公式搜索" of a kill tab: searches the kind's formulas with a progress bar that can be
/// cancelled, and lists the best 20 with their accuracy in the search window, in the check window
/// and the kind's random baseline. A double-click on a result puts its formula into the tab's
/// current formula slot, as 确认修改 puts an edited one there.
class formula_search_window final : public QDialog {
    Q_OBJECT
  public:
    /// `slot_changed` is called after a formula went into the slot.
    formula_search_window(ui_services& services, kill_recommender& logic, search_tab target,
                          std::function<void()> slot_changed, QWidget* parent = nullptr);

    /// 开始搜索: the search runs as a task of the window; its results are shown when it ends.
    void start();
    const std::optional<search_outcome>& outcome() const { return m_outcome; }

  private:
    void show_results();
    void put(int row);

    ui_services& m_services;
    kill_recommender& m_logic;
    search_tab m_target;
    std::function<void()> m_slot_changed;
    search_options_bar* m_options;
    QTableWidget* m_results;
    std::optional<search_outcome> m_outcome;
    std::string m_description; ///< the line on the search's windows
};

} // namespace ternivo::ui
