/*
 * Creates a fixed pool of check boxes once and shows a range of them per use. `configure()` clamps
 * the range and hides every box. It then asks `layout_type_chooser` for box positions, given the
 * control group's size hint, and shows only the boxes in range. `ask()` captions boxes from 1 up,
 * configures them and runs the dialog. Ticks are cleared on each show, so no choice carries over;
 * the control buttons tick or untick the whole range.
 */
#include "type_chooser_dialog.h"

#include "chooser_controls.h"

#include "ui/text.h"

#include "filter/choosers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace ternivo::ui {

namespace {

// Boxes 0..27. Box 0 is never captioned and `ask()` starts at 1, so at most 27 boxes take
// captions.
constexpr int box_count = 28;

} // namespace

type_chooser_dialog::type_chooser_dialog(ui_services&, QWidget* parent)
    : QDialog(parent), m_control(new QGroupBox(this)) {
    setWindowTitle(QStringLiteral("选择"));
    for (int i = 0; i < box_count; ++i) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("cb_type%1").arg(i));
        box->hide();
        m_boxes.push_back(box);
    }
    m_control->setObjectName("gb_control");
    auto* row = new QHBoxLayout(m_control);
    // No reset action is passed; the remaining callback ticks or unticks every box in range.
    for (QPushButton* b :
         make_chooser_buttons(this, m_control, {}, [this](bool ticked) { tick_all(ticked); }))
        row->addWidget(b);
    m_control->adjustSize();
    // A default range of 1..10 gives the dialog a layout before the first `ask()`.
    configure(1, 10);
}

void type_chooser_dialog::set_captions(const std::vector<std::string>& captions) {
    // Caption i goes to box i + 1, and captions past the 27th are ignored.
    for (std::size_t i = 0; i < captions.size() && i + 1 < m_boxes.size(); ++i)
        m_boxes[i + 1]->setText(qstr(captions[i]));
}

void type_chooser_dialog::configure(int first, int last) {
    m_first = std::max(0, first);
    // Clamping keeps indices within `m_boxes`; for example, `configure(1, 40)` shows boxes 1..27.
    m_last = std::min(box_count - 1, last);
    for (QCheckBox* box : m_boxes)
        box->hide();
    const QSize control = m_control->sizeHint();
    const type_chooser_layout layout =
        layout_type_chooser(m_first, m_last, control.width(), control.height());
    for (int i = m_first; i <= m_last; ++i) {
        // `layout.boxes` is indexed from `m_first`, not from 0.
        const label_position at = layout.boxes[static_cast<std::size_t>(i - m_first)];
        m_boxes[static_cast<std::size_t>(i)]->setGeometry(at.left, at.top, layout.box_width,
                                                          value_label_size);
        m_boxes[static_cast<std::size_t>(i)]->show();
    }
    m_control->setGeometry(layout.control_group.left, layout.control_group.top, control.width(),
                           control.height());
    setFixedSize(layout.client_width, layout.client_height);
}

std::vector<int> type_chooser_dialog::chosen() const {
    std::vector<int> codes;
    for (int i = m_first; i <= m_last; ++i)
        if (m_boxes[static_cast<std::size_t>(i)]->isChecked()) codes.push_back(i);
    return codes;
}

std::optional<std::vector<int>> type_chooser_dialog::ask(const std::vector<std::string>& captions) {
    set_captions(captions);
    // With 30 captions, only 27 are set and `configure` clamps last to 27. With none, the range
    // 1..0 is empty and `chosen()` returns nothing.
    configure(1, static_cast<int>(captions.size()));
    if (exec() != QDialog::Accepted) return std::nullopt;
    return chosen();
}

void type_chooser_dialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs after the base show, on every show, so earlier ticks never reach `chosen()`.
    tick_all(false);
}

void type_chooser_dialog::tick_all(bool ticked) {
    for (int i = m_first; i <= m_last; ++i)
        m_boxes[static_cast<std::size_t>(i)]->setChecked(ticked);
}

} // namespace ternivo::ui
