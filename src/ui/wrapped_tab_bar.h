#pragma once

#include <QWidget>

#include <vector>

class QTabWidget;
class QToolButton;

namespace ternivo::ui {

/// The tabs of a QTabWidget in several rows, so that every caption shows in full on a small screen
/// without scrolling. It replaces the tab widget's own bar: a click on a tab shows its page, and a
/// page shown otherwise marks its tab.
class wrapped_tab_bar final : public QWidget {
    Q_OBJECT
  public:
    /// Tabs for the pages `pages` holds now, `per_row` to a row.
    wrapped_tab_bar(QTabWidget* pages, int per_row, QWidget* parent = nullptr);

    QToolButton* tab(int index) const { return m_tabs[static_cast<std::size_t>(index)]; }
    int count() const { return static_cast<int>(m_tabs.size()); }

  private:
    void mark(int index);

    QTabWidget* m_pages;
    std::vector<QToolButton*> m_tabs;
};

} // namespace ternivo::ui
