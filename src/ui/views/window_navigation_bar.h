#pragma once

#include <QWidget>

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace ternivo {
class draw_table;
}

namespace ternivo::ui {

struct ui_services;

/// Object names of a navigation bar's controls: the period box, the jump edit and its 跳转 button,
/// then 上一页, 下一页, 上一条 and 下一条.
struct window_navigation_names {
    const char* period_box;
    const char* jump_edit;
    const char* jump_button;
    std::array<const char*, 4> moves;
};

/// The navigation of a window chart: the period box ("显示36期" ...), "转到" [draw number] "期"
/// with 跳转, and the buttons 上一页, 下一页, 上一条, 下一条. Every control moves the table's current
/// row, which is the first draw of every window chart, and then signals `moved`; a jump text that is
/// no whole number goes to the error box and moves nothing.
class window_navigation_bar final : public QWidget {
    Q_OBJECT
  public:
    window_navigation_bar(ui_services& services, const window_navigation_names& names,
                          QWidget* parent = nullptr);

    /// The draws shown after the window's first one, from the period box.
    int period_count() const;
    QComboBox* period_box() const { return m_period; }
    QLineEdit* jump_edit() const { return m_jump; }

  signals:
    /// The window moved or its period count changed: the chart is to be drawn again.
    void moved();

  private:
    void jump();

    ui_services& m_services;
    QComboBox* m_period;
    QLineEdit* m_jump;
};

} // namespace ternivo::ui
