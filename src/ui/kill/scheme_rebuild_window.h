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

/// "优化当前方案" of a kill tab: searches the kind's formulas with a progress bar that can be
/// cancelled, lists which formulas of the current scheme (those in use) fall below the random
/// baseline in the search window and the search results that would replace them, and saves the
/// scheme only when the user confirms.
class scheme_rebuild_window final : public QDialog {
    Q_OBJECT
  public:
    /// `scheme_changed` is called after the scheme was saved.
    scheme_rebuild_window(ui_services& services, kill_recommender& logic, search_tab target,
                          std::function<void()> scheme_changed, QWidget* parent = nullptr);

    /// 开始搜索: the search as a task of the window; when it ends, the proposal shown, then the
    /// question whether to save it.
    void start();
    const std::optional<rebuild_proposal>& proposal() const { return m_proposal; }

  private:
    void take_proposal(rebuild_proposal proposal, const std::string& description);
    void show_proposal();

    ui_services& m_services;
    kill_recommender& m_logic;
    search_tab m_target;
    std::function<void()> m_scheme_changed;
    search_options_bar* m_options;
    QTableWidget* m_replacements;
    std::optional<rebuild_proposal> m_proposal;
};

} // namespace ternivo::ui
