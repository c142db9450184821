/*
 * Builds the "胆码及二码" page from two side-by-side groups, one for dan-ma rules and one for two-code
 * rules. Both groups get identical 保留/删除, 容错 and 加入/删除/全删 controls and a rule list from
 * make_rule_list. Adding a rule collects the group's widget values into a controls struct and
 * hands it to the filter conditions through run_command. Deleting and clearing call the conditions
 * directly. Every command ends with show_state, which rebuilds both lists from the rule texts the
 * conditions hold.
 */
#include "dan_ma_two_code_page.h"

#include "ui/command_runner.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/widgets.h"

#include "filter/filter_conditions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ternivo::ui {

dan_ma_two_code_page::dan_ma_two_code_page(ui_services& services, filter_conditions& conditions,
                                           QWidget* parent)
    : QWidget(parent), m_services(services), m_conditions(conditions) {
    setObjectName("ts_dmem");
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(make_dan_ma_group(), 1);
    layout->addWidget(make_two_code_group(), 1);
}

QGroupBox* dan_ma_two_code_page::make_dan_ma_group() {
    auto* dm = named(new QGroupBox(QStringLiteral("胆码相关"), this), "gb_dm");
    m_dm_digits = named(new QLineEdit(dm), "e_dm");
    // The names follow the index. Box k is captioned "k个" and named cb_k, for k from 0 to 3.
    static constexpr std::array<const char*, 4> count_names = {"cb_0", "cb_1", "cb_2", "cb_3"};
    auto* counts = new QHBoxLayout;
    counts->addWidget(new QLabel(QStringLiteral("出现个数:"), dm));
    for (std::size_t k = 0; k < 4; ++k) {
        m_dm_counts[k] = named(new QCheckBox(QStringLiteral("%1个").arg(k), dm), count_names[k]);
        counts->addWidget(m_dm_counts[k]);
    }
    counts->addStretch();
    m_dm_once = named(new QCheckBox(QStringLiteral("号码中多次出现的数字仅计算一次"), dm), "cb_onlyone");
    auto* layout = new QVBoxLayout(dm);
    layout->addWidget(new QLabel(QStringLiteral("不定位胆码（两个胆码间不要间隔）"), dm));
    layout->addWidget(m_dm_digits);
    layout->addLayout(counts);
    layout->addWidget(m_dm_once);
    // The three member-function pointers become the 加入, 删除 and 全删 handlers, in that order.
    m_dan_ma =
        make_rule_list(dm, layout, "dm",
                       {&dan_ma_two_code_page::add_dan_ma_rule, &dan_ma_two_code_page::delete_dan_ma_rule,
                        &dan_ma_two_code_page::clear_dan_ma_rules});
    return dm;
}

QGroupBox* dan_ma_two_code_page::make_two_code_group() {
    auto* em = named(new QGroupBox(QStringLiteral("二码相关"), this), "gb_em");
    m_em_kind = named(new QComboBox(em), "cb_em");
    for (const std::string_view kind : two_code_kind_texts)
        m_em_kind->addItem(qstr(kind));
    m_em_codes = named(new QLineEdit(em), "e_em");
    auto* layout = new QVBoxLayout(em);
    layout->addWidget(m_em_kind);
    layout->addWidget(new QLabel(QStringLiteral("请输入二码,不同的二码之间以逗号分隔:"), em));
    layout->addWidget(m_em_codes);
    m_two_code =
        make_rule_list(em, layout, "em",
                       {&dan_ma_two_code_page::add_two_code_rule, &dan_ma_two_code_page::delete_two_code_rule,
                        &dan_ma_two_code_page::clear_two_code_rules});
    return em;
}

dan_ma_two_code_page::rule_list_controls dan_ma_two_code_page::make_rule_list(QGroupBox* group,
                                                                              QVBoxLayout* layout,
                                                                              const char* kind,
                                                                              rule_list_commands commands) {
    // The object names are built from kind. For "dm" they are rb_dm_retain, rb_dm_delete,
    // cb_dm_rc, lb_dm and b_dm_add, b_dm_delete and b_dm_clear.
    const QString k = QString::fromLatin1(kind);
    rule_list_controls c;
    c.retain = new QRadioButton(QStringLiteral("保留"), group);
    c.retain->setObjectName(QStringLiteral("rb_%1_retain").arg(k));
    // 保留 starts selected. Because the two radio buttons share the group box, exactly one of them
    // is checked at a time.
    c.retain->setChecked(true);
    // Only 保留 is kept in the struct. The rule's action is read as remove whenever 保留 is not
    // checked.
    auto* remove = new QRadioButton(QStringLiteral("删除"), group);
    remove->setObjectName(QStringLiteral("rb_%1_delete").arg(k));
    c.tolerated = new QCheckBox(QStringLiteral("容错"), group);
    c.tolerated->setObjectName(QStringLiteral("cb_%1_rc").arg(k));
    c.list = new QListWidget(group);
    c.list->setObjectName(QStringLiteral("lb_%1").arg(k));

    auto* choices = new QHBoxLayout;
    choices->addWidget(c.retain);
    choices->addWidget(remove);
    choices->addWidget(c.tolerated);
    choices->addStretch();
    auto* buttons = new QHBoxLayout;
    const std::array<std::pair<const char*, QString>, 3> defs = {{{"add", QStringLiteral("加入")},
                                                                  {"delete", QStringLiteral("删除")},
                                                                  {"clear", QStringLiteral("全删")}}};
    // The handlers line up index by index with defs. Reordering one array without the other would
    // attach a button to the wrong command.
    const std::array<void (dan_ma_two_code_page::*)(), 3> handlers = {commands.add, commands.remove,
                                                                      commands.clear};
    for (std::size_t i = 0; i < defs.size(); ++i) {
        auto* b = new QPushButton(defs[i].second, group);
        b->setObjectName(QStringLiteral("b_%1_%2").arg(k, QString::fromLatin1(defs[i].first)));
        // clicked carries a bool, and Qt drops it because the slot takes no arguments.
        connect(b, &QPushButton::clicked, this, handlers[i]);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(choices);
    layout->addLayout(buttons);
    // The stretch of 1 lets the rule list take the group's spare height.
    layout->addWidget(c.list, 1);
    return c;
}

void dan_ma_two_code_page::add_dan_ma_rule() {
    dan_ma_controls controls;
    // The digits are passed as typed. Any checking of them happens in the conditions'
    // add_dan_ma_rule.
    controls.digits = utf8(m_dm_digits->text());
    for (std::size_t k = 0; k < 4; ++k)
        controls.counts[k] = m_dm_counts[k]->isChecked();
    controls.count_once = m_dm_once->isChecked();
    // The action is taken from the radio pair at the moment of adding, so each rule keeps its own
    // 保留 or 删除 choice.
    controls.action = m_dan_ma.retain->isChecked() ? rule_action::retain : rule_action::remove;
    controls.tolerated = m_dan_ma.tolerated->isChecked();
    run_command(this, m_services.io, [&] { return m_conditions.add_dan_ma_rule(controls); });
    // A rule taken in empties the digits and the count boxes.
    m_dm_digits->setText(qstr(controls.digits));
    for (std::size_t k = 0; k < 4; ++k)
        m_dm_counts[k]->setChecked(controls.counts[k]);
    show_state();
}

void dan_ma_two_code_page::delete_dan_ma_rule() {
    m_conditions.delete_dan_ma_rule(selected_line(m_dan_ma.list));
    show_state();
}

void dan_ma_two_code_page::clear_dan_ma_rules() {
    m_conditions.clear_dan_ma_rules();
    show_state();
}

void dan_ma_two_code_page::add_two_code_rule() {
    two_code_controls controls;
    // The kind is passed as the combo's visible text, which comes from two_code_kind_texts. The
    // conditions therefore receive one of those strings.
    controls.kind_text = utf8(m_em_kind->currentText());
    // The codes are passed as typed, comma-separated as the label asks. Unlike the dan-ma fields,
    // the codes field is not rewritten after adding.
    controls.codes = utf8(m_em_codes->text());
    controls.action = m_two_code.retain->isChecked() ? rule_action::retain : rule_action::remove;
    controls.tolerated = m_two_code.tolerated->isChecked();
    run_command(this, m_services.io, [&] { return m_conditions.add_two_code_rule(controls); });
    show_state();
}

void dan_ma_two_code_page::delete_two_code_rule() {
    m_conditions.delete_two_code_rule(selected_line(m_two_code.list));
    show_state();
}

void dan_ma_two_code_page::clear_two_code_rules() {
    m_conditions.clear_two_code_rules();
    show_state();
}

void dan_ma_two_code_page::show_state() {
    // One vector is reused for both lists and is cleared in between. Each list shows the text of
    // its rule entries, in the order the conditions hold them.
    std::vector<std::string> lines;
    for (const rule_entry& r : m_conditions.dan_ma_rules())
        lines.push_back(r.text);
    show_lines(m_dan_ma.list, lines);
    lines.clear();
    for (const rule_entry& r : m_conditions.two_code_rules())
        lines.push_back(r.text);
    show_lines(m_two_code.list, lines);
}

} // namespace ternivo::ui
