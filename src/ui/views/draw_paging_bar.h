#pragma once

#include "views/draw_paging.h"

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace ternivo::ui {

struct ui_services;

/// Object names of the controls of one paging bar; every chart that pages through draws has its own.
struct draw_paging_names {
    const char* period_box;            ///< the period count box (cb_showqs ...)
    const char* jump_edit;             ///< the draw number to go to (e_jump ...)
    const char* jump_button;           ///< 跳转
    const char* prior_page;            ///< 上一页
    const char* next_page;             ///< 下一页
    const char* prior_row;             ///< 上一条
    const char* next_row;              ///< 下一条
    const char* jump_label = "转到第"; ///< the text before the jump edit
};

/// The paging controls of a chart over a window of draws: the period count box ("显示36期" ...),
/// "转到第" (or the names' label) [draw] "期" with 跳转, and 上一页, 下一页, 上一条, 下一条. The buttons move
/// the shared table's cursor, the window's first draw, and then signal `moved`; a jump text that is no whole
/// number is refused with a message and nothing moves.
class draw_paging_bar final : public QWidget {
    Q_OBJECT
  public:
    draw_paging_bar(ui_services& services, const draw_paging_names& names, QWidget* parent = nullptr);

    /// The shown period count (36 for "显示36期").
    int period_count() const;
    QString period_text() const;
    QComboBox* period_box() const { return m_period; }
    QLineEdit* jump_edit() const { return m_jump; }

    void move(views::paging_move step);
    void jump();

  signals:
    /// The window's first draw may have changed.
    void moved();
    void period_changed(const QString& text);

  private:
    ui_services& m_services;
    QComboBox* m_period;
    QLineEdit* m_jump;
};

} // namespace ternivo::ui
