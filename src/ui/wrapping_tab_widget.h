#pragma once

#include <QWidget>

#include <vector>

class QAbstractButton;
class QButtonGroup;
class QStackedWidget;
class QToolButton;

namespace ternivo::ui {

/// Pages with their tabs in as many rows as the width needs, so that every tab stays in sight
/// with its full caption (a QTabWidget would scroll them). The tab rows sit above the pages.
class wrapping_tab_widget final : public QWidget {
    Q_OBJECT
  public:
    explicit wrapping_tab_widget(QWidget* parent = nullptr);

    int addTab(QWidget* page, const QString& caption);
    int count() const;
    int currentIndex() const;
    void setCurrentIndex(int index);
    /// Brings `page` to the front; a widget that is no page changes nothing.
    void setCurrentWidget(QWidget* page);
    QWidget* widget(int index) const;
    QWidget* currentWidget() const;
    QString tabText(int index) const;
    /// The button of a tab, for tests and for focus.
    QToolButton* tab_button(int index) const;
    /// Rows the tabs take at the current width.
    int tab_rows() const { return m_rows; }

  signals:
    void currentChanged(int index);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void lay_out_tabs();

    QWidget* m_bar;
    QStackedWidget* m_pages;
    QButtonGroup* m_group;
    std::vector<QToolButton*> m_buttons;
    int m_rows = 1;
    bool m_sized = false; ///< whether the bar has had its width
};

} // namespace ternivo::ui
