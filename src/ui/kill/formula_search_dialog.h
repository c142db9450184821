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

/// What a formula search dialog of a tab is for.
enum class search_use {
    /// "单个公式搜索" (`Tf_gsss`): the best 20 formulas of the tab's space with their accuracy in the
    /// search window, in the check window and the random baseline (grid `sg_gsss`). A double-click
    /// on a result puts its formula into the tab's current formula slot, as 确认修改 puts an edited
    /// one there.
    single,
    /// "优化当前方案" (`Tf_yhfa`): which formulas of the current scheme (those in use) fall below the
    /// baseline in the search window and the search results that would replace them (grid
    /// `sg_yhfa`); the scheme is saved only when the user confirms.
    rebuild,
};

/// A formula search of a kill tab or of the base-set tab, in one of its two uses. The search runs
/// as a task of the dialog with a progress bar and 取消 (`search_options_bar`); its results are shown
/// when it ends.
class formula_search_dialog final : public QDialog {
    Q_OBJECT
  public:
    /// `changed` is called after a formula went into the slot or the scheme was saved.
    formula_search_dialog(search_use use, ui_services& services, kill_recommender& logic, search_tab target,
                          std::function<void()> changed, QWidget* parent = nullptr);

    search_use use() const { return m_use; }
    /// 开始搜索.
    void start();
    /// The last search's outcome (单个公式搜索).
    const std::optional<search_outcome>& outcome() const { return m_outcome; }
    /// The last proposal (优化当前方案).
    const std::optional<rebuild_proposal>& proposal() const { return m_proposal; }

  private:
    void start_single(const search_job& job);
    void start_rebuild(const search_job& job);
    void show_results();
    void put(int row);
    void take_proposal(rebuild_proposal proposal, const std::string& description);
    void show_proposal();

    search_use m_use;
    ui_services& m_services;
    kill_recommender& m_logic;
    search_tab m_target;
    std::function<void()> m_changed;
    search_options_bar* m_options;
    QTableWidget* m_results;
    std::optional<search_outcome> m_outcome;
    std::string m_description; ///< the line on the last search's windows
    std::optional<rebuild_proposal> m_proposal;
};

} // namespace ternivo::ui
