/*
 * Tabbed pages whose tab buttons flow into as many rows as the bar's width needs. Pages live in a
 * `QStackedWidget`. The buttons are children of a plain bar widget and are placed by hand in
 * `lay_out_tabs`, which runs on each `addTab` and on each resize of the bar. Each button's id in
 * an exclusive `QButtonGroup` is its page index, so a click feeds straight into `setCurrentIndex`,
 * which checks the button, switches the page and emits `currentChanged` only on a real change.
 */
#include "wrapping_tab_widget.h"

#include <QButtonGroup>
#include <QEvent>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace ternivo::ui {

namespace {

// The horizontal gap between tabs in a row; rows are stacked with no gap.
constexpr int tab_spacing = 2;

} // namespace

wrapping_tab_widget::wrapping_tab_widget(QWidget* parent)
    : QWidget(parent), m_bar(new QWidget(this)), m_pages(new QStackedWidget(this)),
      m_group(new QButtonGroup(this)) {
    m_group->setExclusive(true);
    m_pages->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    // The stretch gives the pages all the spare height; the bar keeps the fixed height
    // `lay_out_tabs` sets.
    layout->addWidget(m_pages, 1);
    // The bar's resize events reach `eventFilter`, which flows the tabs again.
    m_bar->installEventFilter(this);
    connect(m_group, &QButtonGroup::idClicked, this, &wrapping_tab_widget::setCurrentIndex);
}

int wrapping_tab_widget::addTab(QWidget* page, const QString& caption) {
    const int index = m_pages->addWidget(page);
    auto* button = new QToolButton(m_bar);
    button->setText(caption);
    button->setCheckable(true);
    button->setAutoRaise(false);
    button->setFocusPolicy(Qt::TabFocus);
    button->setStyleSheet(QStringLiteral("QToolButton { padding: 3px 10px; border: 1px solid #a0a0a0; "
                                         "border-bottom: none; background: #e6e6e6; }"
                                         "QToolButton:checked { background: white; font-weight: bold; }"));
    // The id equals the page index, so `idClicked` passes it straight to `setCurrentIndex`.
    m_group->addButton(button, index);
    m_buttons.push_back(button);
    // The first page added becomes the stack's current page, so its button is checked to match; no
    // `currentChanged` is emitted.
    if (index == 0) button->setChecked(true);
    lay_out_tabs();
    return index;
}

int wrapping_tab_widget::count() const {
    return m_pages->count();
}

int wrapping_tab_widget::currentIndex() const {
    return m_pages->currentIndex();
}

void wrapping_tab_widget::setCurrentIndex(int index) {
    if (index < 0 || index >= count()) return;
    // The button is checked even when the page is already current. The early return then skips the
    // signal, so a click on the current tab emits nothing.
    m_buttons[static_cast<std::size_t>(index)]->setChecked(true);
    if (index == m_pages->currentIndex()) return;
    m_pages->setCurrentIndex(index);
    emit currentChanged(index);
}

void wrapping_tab_widget::setCurrentWidget(QWidget* page) {
    // `indexOf` gives -1 for a widget that is not a page, and the range check rejects it.
    setCurrentIndex(m_pages->indexOf(page));
}

QWidget* wrapping_tab_widget::widget(int index) const {
    return m_pages->widget(index);
}

QWidget* wrapping_tab_widget::currentWidget() const {
    return m_pages->currentWidget();
}

QString wrapping_tab_widget::tabText(int index) const {
    return index >= 0 && index < count() ? m_buttons[static_cast<std::size_t>(index)]->text() : QString();
}

QToolButton* wrapping_tab_widget::tab_button(int index) const {
    return index >= 0 && index < count() ? m_buttons[static_cast<std::size_t>(index)] : nullptr;
}

bool wrapping_tab_widget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_bar && event->type() == QEvent::Resize) {
        // From the first resize on, the layout uses the bar's real width.
        m_sized = true;
        lay_out_tabs();
    }
    // The event is passed on, not consumed.
    return QWidget::eventFilter(watched, event);
}

void wrapping_tab_widget::lay_out_tabs() {
    // Until the bar first gets its width (when shown) the tabs take one row, rather than a tab a
    // row, which would make the window ask for far more height than it will use.
    const int available = m_sized ? std::max(1, m_bar->width()) : std::numeric_limits<int>::max();
    int x = 0, y = 0, row_height = 0, rows = m_buttons.empty() ? 0 : 1;
    for (QToolButton* b : m_buttons) {
        const QSize hint = b->sizeHint();
        // The `x > 0` test keeps a tab wider than the bar on its own row rather than wrapping
        // before it. Example with width 200 and tabs 80 wide: positions 0, 82, then 164 + 80 >
        // 200, so the third tab starts a new row.
        if (x > 0 && x + hint.width() > available) {
            x = 0;
            y += row_height;
            row_height = 0;
            ++rows;
        }
        b->setGeometry(x, y, hint.width(), hint.height());
        x += hint.width() + tab_spacing;
        row_height = std::max(row_height, hint.height());
    }
    m_rows = rows;
    // The bar is as high as its rows; a change of height lays the window out again.
    const int height = y + row_height;
    // The height is set only when it changes, so a resize that keeps the row count does not lay
    // the window out again.
    if (m_bar->height() != height) m_bar->setFixedHeight(height);
}

} // namespace ternivo::ui
