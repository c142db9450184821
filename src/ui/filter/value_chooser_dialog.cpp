/*
 * Lets the user choose values from a range by toggling coloured labels. A pool of `value_label`
 * widgets, one per value with the value as its index, is created once. `configure()` clamps the
 * range, positions the labels from `layout_value_chooser` and records each label's top for the
 * arrow keys. It also shows the rule group only when there is a reference and spreads the buttons
 * evenly. A label's chosen state lives only in its background colour. Each show clears the choice
 * and the rules and focuses the first value, and the rule group's select button replaces the
 * choice with what `ternivo::choose_by_rules` returns.
 */
#include "value_chooser_dialog.h"

#include "chooser_controls.h"

#include "ui/prompts.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/window_placing.h"

#include "filter/choosers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace ternivo::ui {

namespace {

QColor colour_of(const std::array<int, 3>& rgb) {
    return QColor(rgb[0], rgb[1], rgb[2]);
}

// 20 × 30 + 5 + 5 = 610 px: the label area plus a 5 px margin on each side.
constexpr int client_width = 20 * 30 + 5 + 5;
constexpr int button_width = 90;
constexpr int button_height = 25;

} // namespace

/// A value of the chooser: its colour is its state, a click or Space toggles it. It takes the
/// keyboard focus (Tab, or the arrow keys through `step`), shown by a dark frame.
class value_label final : public QLabel {
  public:
    /// Moves the focus from a value by `dx` values along its row and `dy` rows.
    using focus_step = std::function<void(int value, int dx, int dy)>;

    value_label(int value, focus_step step, QWidget* parent)
        : QLabel(QString::number(value), parent), m_value(value), m_step(std::move(step)) {
        setObjectName(QStringLiteral("l_value%1").arg(value));
        setAlignment(Qt::AlignCenter);
        setAutoFillBackground(true);
        setFixedSize(value_label_size, value_label_size);
        // Tab reaches the values as one group, at the value last in focus; arrows move within it.
        setFocusPolicy(Qt::ClickFocus);
        set_colour(colour_of(value_label_colour));
    }

    // The Window role is what `setAutoFillBackground(true)` paints, so this is the colour on
    // screen.
    QColor colour() const { return palette().color(QPalette::Window); }
    void set_colour(const QColor& colour) {
        QPalette p = palette();
        p.setColor(QPalette::Window, colour);
        setPalette(p);
    }
    // Chosen means exactly the chosen colour; there is no separate flag.
    bool is_chosen() const { return colour() == colour_of(chosen_label_colour); }
    void set_chosen(bool chosen) { set_colour(colour_of(chosen ? chosen_label_colour : value_label_colour)); }
    // Any colour but the not-chosen one turns back to not chosen.
    void toggle() { set_chosen(colour() == colour_of(value_label_colour)); }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A release outside the label, after dragging off it, does not toggle.
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
        toggle();
    }

    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Space:
            toggle();
            return;
        case Qt::Key_Left:
            m_step(m_value, -1, 0);
            return;
        case Qt::Key_Right:
            m_step(m_value, 1, 0);
            return;
        case Qt::Key_Up:
            m_step(m_value, 0, -1);
            return;
        case Qt::Key_Down:
            m_step(m_value, 0, 1);
            return;
        default:
            // Other keys, Tab among them, go to `QLabel`, so focus can still leave the group.
            QLabel::keyPressEvent(event);
        }
    }

    void focusInEvent(QFocusEvent* event) override {
        QLabel::focusInEvent(event);
        // The label in focus becomes the group's single Tab stop.
        setFocusPolicy(Qt::StrongFocus);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLabel::focusOutEvent(event);
        // The focus has moved already: to another value, which takes the group's place in the Tab
        // order, or out of the group, which Tab brings back here.
        if (dynamic_cast<value_label*>(QApplication::focusWidget())) setFocusPolicy(Qt::ClickFocus);
        update();
    }

    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        // Only the focused label gets the dotted 2 px frame, inset by 1 px so the whole pen falls
        // inside the label.
        if (!hasFocus()) return;
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 2, Qt::DotLine));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }

  private:
    int m_value;
    focus_step m_step;
};

value_chooser_dialog::value_chooser_dialog(ui_services& services, QWidget* parent)
    : QDialog(parent), m_services(services),
      m_rules(new chooser_rule_group({.highest_divisor = 5, .change_digits = 2, .range_digits = 3}, this)) {
    setWindowTitle(QStringLiteral("选择"));
    // Labels are created for every value 0..`value_chooser_labels` − 1, so `m_labels[v]` is value
    // v.
    for (int v = 0; v < value_chooser_labels; ++v) {
        auto* label = new value_label(
            v, [this](int value, int dx, int dy) { step_focus(value, dx, dy); }, this);
        label->hide();
        m_labels.push_back(label);
    }
    // The group is 10 px narrower than the client area, which leaves the 5 px margins used when
    // `configure()` places it at x = 5.
    m_rules->setFixedWidth(client_width - 10);
    m_rules->hide();
    connect(m_rules->select_button(), &QPushButton::clicked, this, &value_chooser_dialog::choose_by_rules);

    m_buttons = make_chooser_buttons(
        this, this, [this] { reset(); }, [this](bool chosen) { choose_all(chosen); });
    // A default range of 0..9 with no reference gives the dialog a layout before the first
    // `ask()`.
    configure(0, 9, std::nullopt);
    keep_place_between_shows(this);
}

void value_chooser_dialog::configure(int first, int last, std::optional<std::int32_t> reference) {
    m_first = std::max(0, first);
    m_last = std::min(value_chooser_labels - 1, last);
    m_reference = reference;
    m_rules->show_reference(reference);
    for (value_label* label : m_labels) {
        label->hide();
        label->setFocusPolicy(Qt::ClickFocus);
    }
    // After a reconfigure, Tab enters the group at the first value of the new range.
    m_labels[static_cast<std::size_t>(m_first)]->setFocusPolicy(Qt::StrongFocus);
    const int rule_height = m_rules->sizeHint().height();
    const value_chooser_layout layout =
        layout_value_chooser(m_first, m_last, reference.has_value(), rule_height);
    for (int v = m_first; v <= m_last; ++v) {
        const label_position at = layout.labels[static_cast<std::size_t>(v - m_first)];
        m_labels[static_cast<std::size_t>(v)]->move(at.left, at.top);
        m_labels[static_cast<std::size_t>(v)]->show();
    }
    // One top per label in range; `step_focus` finds the row length by counting labels that share
    // the first label's top.
    m_row_tops.clear();
    for (const label_position& at : layout.labels)
        m_row_tops.push_back(at.top);
    if (layout.rule_group_top) {
        m_rules->setGeometry(5, *layout.rule_group_top, client_width - 10, rule_height);
        m_rules->show();
    } else {
        m_rules->hide();
    }
    // Space left after the buttons, split between them. With three buttons, for example: (600 −
    // 270) / 2 = 165 px each.
    const int gap = (client_width - 10 - static_cast<int>(m_buttons.size()) * button_width) /
                    (static_cast<int>(m_buttons.size()) - 1);
    for (std::size_t k = 0; k < m_buttons.size(); ++k)
        m_buttons[k]->setGeometry(5 + static_cast<int>(k) * (button_width + gap), layout.buttons_top,
                                  button_width, button_height);
    setFixedSize(client_width, layout.client_height);
}

std::vector<int> value_chooser_dialog::chosen() const {
    std::vector<int> values;
    for (int v = m_first; v <= m_last; ++v)
        if (m_labels[static_cast<std::size_t>(v)]->is_chosen()) values.push_back(v);
    return values;
}

std::optional<std::vector<int>> value_chooser_dialog::ask(int first, int last,
                                                          std::optional<std::int32_t> reference) {
    configure(first, last, reference);
    if (exec() != QDialog::Accepted) return std::nullopt;
    return chosen();
}

void value_chooser_dialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    reset();
    // Focus goes to the first value after the reset, so keyboard use starts at the top left.
    m_labels[static_cast<std::size_t>(m_first)]->setFocus();
}

void value_chooser_dialog::step_focus(int value, int dx, int dy) {
    // Left and right run through the values in order; up and down keep the place in the row.
    int target = value + dx;
    if (dy != 0) {
        const std::vector<int>& tops = m_row_tops;
        const int index = value - m_first;
        // Taken from the first row. With `m_first` = 0 and ten labels in that row, Down on 13
        // gives 0 + 13 + 10 = 23.
        const int row_length = static_cast<int>(std::count(tops.begin(), tops.end(), tops.front()));
        target = m_first + index + dy * row_length;
    }
    // A step past either end is ignored. For example, Left on the first value leaves the focus
    // where it is.
    if (target < m_first || target > m_last) return;
    m_labels[static_cast<std::size_t>(target)]->setFocus(Qt::OtherFocusReason);
}

void value_chooser_dialog::reset() {
    choose_all(false);
    m_rules->reset();
}

void value_chooser_dialog::choose_all(bool chosen) {
    for (int v = m_first; v <= m_last; ++v)
        m_labels[static_cast<std::size_t>(v)]->set_chosen(chosen);
}

void value_chooser_dialog::choose_by_rules() {
    const rule_choice choice =
        ternivo::choose_by_rules(m_rules->rules(), m_first, m_last, m_reference.value_or(0));
    // The rule result replaces the previous choice rather than adding to it.
    choose_all(false);
    for (const int v : choice.chosen)
        m_labels[static_cast<std::size_t>(v)]->set_chosen(true);
    // Any message is shown after the labels already show the new choice.
    if (choice.message) m_services.io.inform(this, qstr(*choice.message));
}

} // namespace ternivo::ui
