#pragma once

#include <QRect>
#include <QStyledItemDelegate>

namespace ternivo::ui {

/// Paints a cell of the program's result grids: its fill (the background role), then its content,
/// by default the text in the foreground role centred 4 pixels below the cell's top, and a dotted
/// frame round the focused cell.
class cell_delegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const final;

  protected:
    /// Paints what lies on the cell's fill.
    virtual void paint_content(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const;
    /// Where the text of a cell goes.
    static QRect text_area(const QRect& cell) { return cell.adjusted(0, 4, 0, 0); }
};

} // namespace ternivo::ui
