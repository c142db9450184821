/*
 * Builds the group box of number-choosing rules: parity and primality choices, a residue row for
 * each divisor from 3 to widths.highest_divisor, three range rules, and the 按条件选择 button. rules()
 * reads the widgets into a chooser_rules. Each rule box registers its enable-and-clear behaviour
 * through add_behaviour, which both connects it and remembers it, so reset() can replay every
 * untick with signals blocked. make_chooser_buttons builds a dialog's button row separately.
 */
#include "chooser_controls.h"

#include "ui/widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ternivo::ui {

namespace {

// Residue rows start at divisor 3, so row n - 3 and m_residues[k] both belong to divisor k + 3.
constexpr int first_divisor = 3;

/// Enables and empties, or disables and empties, the two fields of a range rule.
void apply_range_tick(QLineEdit* from, QLineEdit* to, bool ticked) {
    // Both ticking and unticking empty the fields, so a newly ticked range always starts blank.
    for (QLineEdit* field : {from, to}) {
        field->clear();
        field->setEnabled(ticked);
    }
}

} // namespace

chooser_rule_group::chooser_rule_group(field_widths widths, QWidget* parent)
    : QGroupBox(QStringLiteral("选号条件"), parent), m_parity(nullptr), m_primality(nullptr),
      m_select(new QPushButton(QStringLiteral("按条件选择"), this)), m_reference(new QLabel(this)) {
    setObjectName("GroupBox1");
    auto* rows = new QVBoxLayout(this);
    rows->setSpacing(4);

    auto* choices = new QHBoxLayout;
    m_parity = add_choice_rule("cb_jo", QStringLiteral("奇偶"), m_odd, "rb_js", QStringLiteral("奇数"),
                               m_even, "rb_os", QStringLiteral("偶数"));
    m_primality = add_choice_rule("cb_zh", QStringLiteral("质合"), m_prime, "rb_zs", QStringLiteral("质数"),
                                  m_composite, "rb_hs", QStringLiteral("合数"));
    for (QWidget* w : std::initializer_list<QWidget*>{m_parity, m_odd, m_even})
        choices->addWidget(w);
    choices->addSpacing(30);
    for (QWidget* w : std::initializer_list<QWidget*>{m_primality, m_prime, m_composite})
        choices->addWidget(w);
    choices->addStretch();
    m_reference->setObjectName("l_reference");
    m_reference->hide();
    choices->addWidget(m_reference);
    rows->addLayout(choices);

    auto* residues = new QGridLayout;
    residues->setHorizontalSpacing(8);
    residues->setVerticalSpacing(2);
    // For example, a highest_divisor of 5 gives rows for 3, 4 and 5 with 3, 4 and 5 residue boxes;
    // the stretch then goes to column 6.
    for (int n = first_divisor; n <= widths.highest_divisor; ++n) {
        residue_controls c;
        c.rule = new QCheckBox(QStringLiteral("除%1余数").arg(n), this);
        c.rule->setObjectName(QStringLiteral("cb_c%1ys").arg(n));
        residues->addWidget(c.rule, n - first_divisor, 0);
        for (int r = 0; r < n; ++r) {
            auto* box = new QCheckBox(QStringLiteral("除%1余%2").arg(n).arg(r), this);
            box->setObjectName(QStringLiteral("cb_c%1y%2").arg(n).arg(r));
            residues->addWidget(box, n - first_divisor, r + 1);
            c.residues.push_back(box);
        }
        // The box pointers are copied for the lambda because c is moved into m_residues
        // afterwards.
        const std::vector<QCheckBox*> boxes = c.residues;
        // Unticking the rule also unticks every residue. Ticking only enables them, and their
        // ticks were already cleared by the earlier untick.
        add_behaviour(c.rule, [boxes](bool ticked) {
            for (QCheckBox* box : boxes) {
                box->setEnabled(ticked);
                if (!ticked) box->setChecked(false);
            }
        });
        m_residues.push_back(std::move(c));
    }
    residues->setColumnStretch(widths.highest_divisor + 1, 1);
    rows->addLayout(residues);

    m_change = add_range_rule(QStringLiteral("change"), QStringLiteral("变化量"),
                              QStringLiteral("<=变化量<="), widths.change_digits);
    m_range = add_range_rule(QStringLiteral("qzfw"), QStringLiteral("取值范围"),
                             QStringLiteral("<=取值范围<="), widths.range_digits);
    m_mean = add_range_rule(QStringLiteral("twojz"), QStringLiteral("二期均值"),
                            QStringLiteral("<=二期均期<="), 0);
    auto* ranges = new QGridLayout;
    ranges->setVerticalSpacing(2);
    int row = 0;
    for (const range_controls* c : {&m_change, &m_range, &m_mean}) {
        ranges->addWidget(c->rule, row, 0);
        ranges->addWidget(c->from, row, 1);
        ranges->addWidget(c->between, row, 2);
        ranges->addWidget(c->to, row, 3);
        ++row;
    }
    m_select->setObjectName("b_tjxz");
    ranges->addWidget(m_select, 0, 5, row, 1, Qt::AlignVCenter);
    ranges->setColumnStretch(4, 1);
    rows->addLayout(ranges);

    // Every add_behaviour call happens above, so reset can leave all rules unticked and their
    // fields disabled and empty.
    reset();
}

void chooser_rule_group::show_reference(std::optional<std::int32_t> reference) {
    // The reference label is shown only when a value is given.
    m_reference->setText(reference ? QStringLiteral("参考值（最新一期）：%1").arg(*reference) : QString());
    m_reference->setVisible(reference.has_value());
}

QCheckBox* chooser_rule_group::add_choice_rule(const char* name, const QString& caption, QRadioButton*& first,
                                               const char* first_name, const QString& first_caption,
                                               QRadioButton*& second, const char* second_name,
                                               const QString& second_caption) {
    auto* rule = new QCheckBox(caption, this);
    rule->setObjectName(QString::fromLatin1(name));
    first = new QRadioButton(first_caption, this);
    first->setObjectName(QString::fromLatin1(first_name));
    second = new QRadioButton(second_caption, this);
    second->setObjectName(QString::fromLatin1(second_name));
    // Each pair is exclusive on its own: the two pairs share the group box.
    auto* pair = new QButtonGroup(this);
    pair->addButton(first);
    pair->addButton(second);
    QRadioButton* a = first;
    QRadioButton* b = second;
    add_behaviour(rule, [a, b](bool ticked) {
        a->setEnabled(ticked);
        b->setEnabled(ticked);
        // Any change of the rule's tick, on or off, selects the first choice of the pair.
        a->setChecked(true);
    });
    return rule;
}

chooser_rule_group::range_controls chooser_rule_group::add_range_rule(const QString& name,
                                                                      const QString& caption,
                                                                      const QString& between, int digits) {
    range_controls c;
    c.rule = new QCheckBox(caption, this);
    c.rule->setObjectName(QStringLiteral("cb_") + name);
    c.from = new QLineEdit(this);
    c.from->setObjectName(QStringLiteral("me_%1from").arg(name));
    c.to = new QLineEdit(this);
    c.to->setObjectName(QStringLiteral("me_%1to").arg(name));
    // The width fits max(digits, 4) zeros plus 16 pixels. With digits 0, as the mean rule has, the
    // field gets the four-zero width and no length limit or validator.
    const int width = fontMetrics().horizontalAdvance(QLatin1Char('0')) * std::max(digits, 4) + 16;
    for (QLineEdit* field : {c.from, c.to}) {
        field->setFixedWidth(width);
        if (digits > 0) {
            // A digit-only field of at most `digits` digits.
            field->setMaxLength(digits);
            field->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
        }
    }
    c.between = new QLabel(between, this);
    QLineEdit* from = c.from;
    QLineEdit* to = c.to;
    add_behaviour(c.rule, [from, to](bool ticked) { apply_range_tick(from, to, ticked); });
    return c;
}

range_rule chooser_rule_group::read(const range_controls& c) {
    // Empty fields give empty strings; the text is passed on without any parsing.
    return {c.rule->isChecked(), c.from->text().toStdString(), c.to->text().toStdString()};
}

chooser_rules chooser_rule_group::rules() const {
    chooser_rules r;
    r.parity = m_parity->isChecked();
    r.odd = m_odd->isChecked();
    r.primality = m_primality->isChecked();
    r.prime = m_prime->isChecked();
    // r.residue, and each entry's residues, must have room for every divisor row and every residue
    // box built in the constructor.
    for (std::size_t k = 0; k < m_residues.size(); ++k) {
        r.residue[k].enabled = m_residues[k].rule->isChecked();
        for (std::size_t i = 0; i < m_residues[k].residues.size(); ++i)
            r.residue[k].residues[i] = m_residues[k].residues[i]->isChecked();
    }
    r.change = read(m_change);
    r.range = read(m_range);
    r.mean = read(m_mean);
    return r;
}

void chooser_rule_group::add_behaviour(QCheckBox* box, std::function<void(bool)> behaviour) {
    // Connecting with this box as the context stops the behaviour once the group is destroyed.
    connect(box, &QCheckBox::toggled, this, behaviour);
    m_behaviours.emplace_back(box, std::move(behaviour));
}

void chooser_rule_group::reset() {
    for (const auto& [box, behaviour] : m_behaviours) {
        // The blocker keeps setChecked from running the behaviour through the connection, so each
        // behaviour runs exactly once per reset.
        const QSignalBlocker quiet(box);
        box->setChecked(false);
        // The untick behaviour runs even when the box was not ticked.
        behaviour(false);
    }
}

std::vector<QPushButton*> make_chooser_buttons(QDialog* dialog, QWidget* parent, std::function<void()> reset,
                                               std::function<void(bool)> choose_all) {
    std::vector<QPushButton*> made;
    const auto add = [&](const char* name, const QString& caption, std::function<void()> command) {
        auto* b = named(new QPushButton(caption, parent), name);
        b->setAutoDefault(false);
        // Each command is connected with the dialog as the context, so it stops running once the
        // dialog is gone.
        QObject::connect(b, &QPushButton::clicked, dialog, std::move(command));
        made.push_back(b);
    };
    // The 重置 button is made only when a reset function is given, so the row has four or five
    // buttons.
    if (reset) add("b_reset", QStringLiteral("重置"), reset);
    add("b_none", QStringLiteral("全不选"), [choose_all] { choose_all(false); });
    add("b_all", QStringLiteral("全选"), [choose_all] { choose_all(true); });
    add("b_ok", QStringLiteral("确定"), [dialog] { dialog->accept(); });
    add("b_cancel", QStringLiteral("取消"), [dialog] { dialog->reject(); });
    // Enter presses 确定 wherever the focus is (a value, a rule box); Escape cancels.
    made[made.size() - 2]->setDefault(true);
    return made;
}

} // namespace ternivo::ui
