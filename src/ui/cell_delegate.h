#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QStyledItemDelegate>

namespace ternivo::ui {

/// Paints a cell of the program's result grids: its fill (the background role), then its content,
/// by default the text in the foreground role centred 4 pixels below the cell's top, and a dotted
/// frame round the focused cell. A text wider than its cell is written smaller, and where that is not
/// enough cut with an ellipsis that the cell's tooltip completes: no glyph is ever cut off.
class cell_delegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const final;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    /// A text as it fits a cell `width` pixels wide: the font it is written in, the text written
    /// (elided when even the smallest font is too wide) and whether it is whole.
    struct fitted_text {
        QFont font;
        QString text;
        bool whole;
    };
    static fitted_text fit_text(const QFont& font, const QString& text, int width);

  protected:
    /// Paints what lies on the cell's fill.
    virtual void paint_content(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const;
    /// Where the text of a cell goes.
    static QRect text_area(const QRect& cell) { return cell.adjusted(0, 4, 0, 0); }
};

} // namespace ternivo::ui
