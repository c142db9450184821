#include "cell_delegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace ternivo::ui {

namespace {

/// Pixels kept free on either side of a cell's text.
constexpr int text_margin = 1;
/// A text is made no smaller than this share of the grid's font, nor than this many points.
constexpr double smallest_share = 0.6;
constexpr double smallest_points = 6.0;

} // namespace

cell_delegate::fitted_text cell_delegate::fit_text(const QFont& font, const QString& text, int width) {
    fitted_text fitted{font, text, true};
    const int room = std::max(1, width - 2 * text_margin);
    if (QFontMetrics(font).horizontalAdvance(text) <= room) return fitted;
    // A narrower cell than its text: narrower letters, then a smaller font, down to a size still
    // read with ease.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    const double smallest = std::max(smallest_points, points * smallest_share);
    for (double size = points; size >= smallest; size -= 0.5) {
        fitted.font.setPointSizeF(size);
        for (const int stretch : {QFont::Unstretched, QFont::SemiCondensed, QFont::Condensed}) {
            fitted.font.setStretch(stretch);
            if (QFontMetrics(fitted.font).horizontalAdvance(text) <= room) return fitted;
        }
    }
    // Still too wide: cut with an ellipsis; the tooltip shows the whole text.
    fitted.text = QFontMetrics(fitted.font).elidedText(text, Qt::ElideRight, room);
    fitted.whole = false;
    return fitted;
}

void cell_delegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    painter->save();
    painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
    painter->setFont(option.font);
    paint_content(painter, option, index);
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

void cell_delegate::paint_content(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    const fitted_text fitted =
        fit_text(option.font, index.data(Qt::DisplayRole).toString(), option.rect.width());
    painter->setFont(fitted.font);
    painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
    painter->drawText(text_area(option.rect), Qt::AlignHCenter | Qt::AlignTop, fitted.text);
}

bool cell_delegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                              const QModelIndex& index) {
    if (event && event->type() == QEvent::ToolTip && index.isValid() &&
        !index.data(Qt::ToolTipRole).isValid()) {
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!fit_text(option.font, text, option.rect.width()).whole) {
            QToolTip::showText(event->globalPos(), text, view, option.rect);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace ternivo::ui
