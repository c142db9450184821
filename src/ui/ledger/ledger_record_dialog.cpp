/*
 * Collects one bet record in a record_form. start loads a form and decides which controls may
 * change: for a filter's result the bets and their sources are locked, and when changing a record
 * the draws, stop-on-win and first draw are. ask runs the dialog modally. On 确定 it copies every
 * control into a copy of the stored form, so fields without a control pass through unchanged.
 * paste and read_file change the bet text and set the form's source, which travels into the result
 * of ask.
 */
#include "ledger_record_dialog.h"

#include "ui/command_runner.h"
#include "ui/dialog_buttons.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/widgets.h"
#include "ui/window_placing.h"

#include "filter/result_files.h"
#include "shell/app_session.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <array>

namespace ternivo::ui {

namespace {

// The combo box lists types in this order, so index i of m_type is type_order[i] in both start and
// ask.
constexpr std::array<bet_type, 4> type_order = {bet_type::single, bet_type::group3, bet_type::group6,
                                                bet_type::group_all};

} // namespace

ledger_record_dialog::ledger_record_dialog(ui_services& services, QWidget* parent)
    : QDialog(parent), m_services(services) {
    setObjectName(QStringLiteral("Tf_tzjl_add"));
    setWindowTitle(QStringLiteral("记入投注记录"));
    m_type = named(new QComboBox(this), "cb_tzjl_type");
    for (const bet_type t : type_order)
        m_type->addItem(qstr(bet_kind_name(t)));
    m_numbers = named(new QPlainTextEdit(this), "m_tzjl_hm");
    m_numbers->setPlaceholderText(
        QStringLiteral("每个号码三位数字，如 123 456；或用逗号分开三个数字，如 1,2,3"));
    m_paste =
        command_button("b_tzjl_paste", QStringLiteral("粘贴号码"), this, &ledger_record_dialog::paste, this);
    m_file = command_button("b_tzjl_file", QStringLiteral("从文件读取"), this,
                            &ledger_record_dialog::read_file, this);
    m_multiple = named(new QSpinBox(this), "se_tzjl_bs");
    m_multiple->setRange(1, max_multiple);
    m_draws = named(new QSpinBox(this), "se_tzjl_qs");
    m_draws->setRange(1, max_record_draws);
    m_stop = named(new QCheckBox(QStringLiteral("中奖后停止"), this), "cb_tzjl_stop");
    m_from = named(new QLineEdit(this), "e_tzjl_from");
    m_from->setPlaceholderText(QStringLiteral("空：最新一期的下一期"));
    m_note = named(new QLineEdit(this), "e_tzjl_note");
    m_plan = named(new QLabel(this), "l_tzjl_plan");
    m_plan->setWordWrap(true);
    m_plan->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* sources = new QHBoxLayout;
    sources->addWidget(m_paste);
    sources->addWidget(m_file);
    sources->addStretch();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("投注方式："), m_type);
    form->addRow(QStringLiteral("倍数："), m_multiple);
    form->addRow(QStringLiteral("追号期数："), m_draws);
    form->addRow(QString(), m_stop);
    form->addRow(QStringLiteral("起始期号："), m_from);
    form->addRow(QStringLiteral("备注："), m_note);
    const ok_cancel_buttons buttons = make_ok_cancel_buttons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("投注号码："), this));
    layout->addWidget(m_numbers, 1);
    layout->addLayout(sources);
    layout->addWidget(m_plan);
    layout->addLayout(form);
    layout->addLayout(buttons.row);
    resize(460, 480);
    fit_small_dialog(this);
}

void ledger_record_dialog::start(const record_form& form, bool changing) {
    m_form = form;
    const bool from_filter = form.source == record_source::filter;
    setWindowTitle(changing ? QStringLiteral("修改投注记录") : QStringLiteral("记入投注记录"));
    // A type missing from type_order leaves the combo on whatever index it had before.
    for (std::size_t i = 0; i < type_order.size(); ++i)
        if (type_order[i] == form.type) m_type->setCurrentIndex(static_cast<int>(i));
    m_numbers->setPlainText(qstr(form.numbers));
    // For a filter's result the text is read-only and type, paste and file are disabled, so ask
    // hands back the filter's bets untouched.
    m_numbers->setReadOnly(from_filter);
    m_type->setEnabled(!from_filter);
    m_paste->setEnabled(!from_filter);
    m_file->setEnabled(!from_filter);
    m_multiple->setValue(form.multiple);
    m_draws->setValue(form.draws);
    m_stop->setChecked(form.stop_on_win);
    m_from->setText(qstr(form.from));
    m_note->setText(qstr(form.note));
    // Disabled but still read by ask, so a changed record returns its draws, stop flag and first
    // draw as loaded here.
    for (QWidget* w : std::initializer_list<QWidget*>{m_draws, m_stop, m_from})
        w->setEnabled(!changing);
    // The plan label shows and takes space only when the form has a plan.
    m_plan->setText(form.plan.empty() ? QString() : QStringLiteral("过滤方案：\n") + qstr(form.plan));
    m_plan->setVisible(!form.plan.empty());
}

std::optional<record_form> ledger_record_dialog::ask() {
    // Any result other than Accepted, such as a close or 取消, gives nothing and leaves m_form as it
    // was.
    if (exec() != QDialog::Accepted) return std::nullopt;
    record_form form = m_form;
    // std::max maps the -1 of an empty combo to index 0, so the index into type_order is never
    // negative.
    form.type = type_order[static_cast<std::size_t>(std::max(0, m_type->currentIndex()))];
    form.numbers = utf8(m_numbers->toPlainText());
    form.multiple = m_multiple->value();
    form.draws = m_draws->value();
    form.stop_on_win = m_stop->isChecked();
    form.from = utf8(m_from->text());
    form.note = utf8(m_note->text());
    return form;
}

void ledger_record_dialog::paste() {
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty()) return;
    QString numbers = m_numbers->toPlainText();
    // Clipboard text is appended on a line of its own: "123" plus a clipboard "456" becomes
    // "123\n456". An empty clipboard changes nothing.
    if (!numbers.isEmpty() && !numbers.endsWith(QLatin1Char('\n'))) numbers += QLatin1Char('\n');
    m_numbers->setPlainText(numbers + text);
    // Any paste marks the form as pasted, even one that came from a file before.
    m_form.source = record_source::pasted;
}

void ledger_record_dialog::read_file() {
    // Only the part before the first '|' is used as the file filter; if there is no '|', find
    // gives npos and the whole string is used.
    const std::string_view filter = number_file_filter;
    const auto path = m_services.io.choose_open_file(this, qstr(import_numbers_title),
                                                     qstr(filter.substr(0, filter.find('|'))),
                                                     m_services.session.data_root());
    if (!path) return;
    // If reading throws, the text and the source both stay as they were, because setPlainText gets
    // its argument only after the file is read.
    run_command(this, m_services.io, [&] {
        m_numbers->setPlainText(qstr(bets_text(numbers_of_file(*path))));
        m_form.source = record_source::file;
    });
}

} // namespace ternivo::ui
