#include "value_chooser_dialog.h"

#include "chooser_controls.h"

#include "ui/prompts.h"
#include "ui/text.h"
#include "ui/ui_services.h"

#include "filter/choosers.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace ternivo::ui {

namespace {

QColor colour_of(const std::array<int, 3>& rgb) {
    return QColor(rgb[0], rgb[1], rgb[2]);
}

constexpr int client_width = 20 * 30 + 5 + 5;
constexpr int button_width = 90;
constexpr int button_height = 25;

} // namespace

/// A value of the chooser: its colour is its state, a click toggles it.
class value_label final : public QLabel {
  public:
    value_label(int value, QWidget* parent) : QLabel(QString::number(value), parent) {
        setObjectName(QStringLiteral("l_value%1").arg(value));
        setAlignment(Qt::AlignCenter);
        setAutoFillBackground(true);
        setFixedSize(value_label_size, value_label_size);
        set_colour(colour_of(value_label_colour));
    }

    QColor colour() const { return palette().color(QPalette::Window); }
    void set_colour(const QColor& colour) {
        QPalette p = palette();
        p.setColor(QPalette::Window, colour);
        setPalette(p);
    }
    bool is_chosen() const { return colour() == colour_of(chosen_label_colour); }
    void set_chosen(bool chosen) { set_colour(colour_of(chosen ? chosen_label_colour : value_label_colour)); }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
        // Any colour but the not-chosen one turns back to not chosen.
        set_chosen(colour() == colour_of(value_label_colour));
    }
};

value_chooser_dialog::value_chooser_dialog(ui_services& services, QWidget* parent)
    : QDialog(parent), m_services(services),
      m_rules(new chooser_rule_group({.highest_divisor = 5, .change_digits = 2, .range_digits = 3}, this)) {
    setWindowTitle(QStringLiteral("选择"));
    for (int v = 0; v < value_chooser_labels; ++v) {
        auto* label = new value_label(v, this);
        label->hide();
        m_labels.push_back(label);
    }
    m_rules->setFixedWidth(client_width - 10);
    m_rules->hide();
    connect(m_rules->select_button(), &QPushButton::clicked, this, &value_chooser_dialog::choose_by_rules);

    m_buttons = make_chooser_buttons(
        this, this, [this] { reset(); }, [this](bool chosen) { choose_all(chosen); });
    configure(0, 9, std::nullopt);
}

void value_chooser_dialog::configure(int first, int last, std::optional<std::int32_t> reference) {
    m_first = std::max(0, first);
    m_last = std::min(value_chooser_labels - 1, last);
    m_reference = reference;
    for (value_label* label : m_labels)
        label->hide();
    const int rule_height = m_rules->sizeHint().height();
    const value_chooser_layout layout =
        layout_value_chooser(m_first, m_last, reference.has_value(), rule_height);
    for (int v = m_first; v <= m_last; ++v) {
        const label_position at = layout.labels[static_cast<std::size_t>(v - m_first)];
        m_labels[static_cast<std::size_t>(v)]->move(at.left, at.top);
        m_labels[static_cast<std::size_t>(v)]->show();
    }
    if (layout.rule_group_top) {
        m_rules->setGeometry(5, *layout.rule_group_top, client_width - 10, rule_height);
        m_rules->show();
    } else {
        m_rules->hide();
    }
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
    choose_all(false);
    for (const int v : choice.chosen)
        m_labels[static_cast<std::size_t>(v)]->set_chosen(true);
    if (choice.message) m_services.io.inform(this, qstr(*choice.message));
}

} // namespace ternivo::ui
