/*
 * Counts the draws between two chosen draw numbers by one split (odd/even, prime/composite, zones
 * or remainders) within an indicator value range, and shows the result as a chart and a memo. The
 * widgets only hold choices: the state lives in the categories page of the shared indicator
 * analysis. The tab feeds the page through its setters (split, percent, zone count, divisor) and
 * then asks it to count. analysis_started resets the boxes and the page, and tab_shown recounts. A
 * choice change recounts only when it affects the current split. The chart's painter draws
 * straight from the page, so a redraw must follow each count.
 */
#include "category_statistics_tab.h"

#include "chart_view.h"

#include "ui/text.h"

#include "views/draw_span.h"
#include "views/indicator_analysis.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ternivo::ui {

namespace {

// Offers 2..35 as text (34 items); the page receives the chosen text, not the index.
QComboBox* make_choice_box(const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (int n = 2; n <= 35; ++n)
        box->addItem(QString::number(n));
    return box;
}

QRadioButton* make_radio(const char* name, const QString& caption, QWidget* parent) {
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(QString::fromLatin1(name));
    return radio;
}

} // namespace

category_statistics_tab::category_statistics_tab(analysis_tab_context& context, QWidget* parent)
    : analysis_tab(context, parent), m_chart(new chart_view(context.services, this)),
      m_from(new QComboBox(this)), m_to(new QComboBox(this)),
      m_counts(make_radio("rb_fxtj_xscs", QStringLiteral("显示次数"), this)),
      m_percentages(make_radio("rb_fxtj_xsbfb", QStringLiteral("显示百分比例"), this)),
      m_odd_even(make_radio("rb_jo", QStringLiteral("奇偶"), this)),
      m_prime(make_radio("rb_zh", QStringLiteral("质合"), this)),
      m_zones(make_radio("rb_fq", QStringLiteral("分区"), this)),
      m_remainders(make_radio("rb_ys", QStringLiteral("除"), this)),
      m_zone_count(make_choice_box("combo_fq", this)), m_divisor(make_choice_box("combo_ys", this)),
      m_range_from(make_number_edit("me_zbqzfrom", 3, this)),
      m_range_to(make_number_edit("me_zbqzto", 4, this)), m_memo(new QPlainTextEdit(this)) {
    m_chart->setObjectName("i_fxtj");
    views::indicator_analysis& analysis = context.analysis;
    // Captures the analysis by reference, so the context's analysis must outlive this chart.
    m_chart->set_painter([&analysis](views::canvas& cv) { analysis.categories().draw(cv); });
    m_from->setObjectName("cb_fxtj_from");
    m_to->setObjectName("cb_fxtj_to");
    m_memo->setObjectName("memo1");
    m_memo->setReadOnly(true);
    // Room for two lines of text plus 14 pixels.
    m_memo->setMaximumHeight(m_memo->fontMetrics().height() * 2 + 14);
    // Divisor 3 from the start, as analysis_started sets again; the zone box stays on its first
    // item, 2.
    m_divisor->setCurrentText(QStringLiteral("3"));

    auto* display = new QButtonGroup(this);
    display->addButton(m_counts);
    display->addButton(m_percentages);
    m_counts->setChecked(true);
    auto* splits = new QButtonGroup(this);
    // Each split radio runs choose_split, which tells the page and recounts.
    for (QRadioButton* r : {m_odd_even, m_prime, m_zones, m_remainders}) {
        splits->addButton(r);
        connect(r, &QRadioButton::clicked, this, &category_statistics_tab::choose_split);
    }
    // setChecked emits no clicked, so the page's split is not set here.
    m_odd_even->setChecked(true);
    connect(m_counts, &QRadioButton::clicked, this, &category_statistics_tab::recount);
    connect(m_percentages, &QRadioButton::clicked, this, &category_statistics_tab::recount);
    connect(m_zone_count, &QComboBox::currentTextChanged, this, &category_statistics_tab::zone_count_changed);
    connect(m_divisor, &QComboBox::currentTextChanged, this, &category_statistics_tab::divisor_changed);

    auto* group = new QGroupBox(QStringLiteral("分项选择"), this);
    auto* choices = new QHBoxLayout(group);
    choices->addWidget(m_odd_even);
    choices->addWidget(m_prime);
    choices->addWidget(m_zones);
    choices->addWidget(m_zone_count);
    choices->addSpacing(8);
    choices->addWidget(m_remainders);
    choices->addWidget(m_divisor);
    choices->addWidget(new QLabel(QStringLiteral("余数"), group));
    choices->addSpacing(12);
    choices->addWidget(m_range_from);
    choices->addWidget(new QLabel(QStringLiteral("<=指标取值范围<="), group));
    choices->addWidget(m_range_to);

    QHBoxLayout* range = make_range_row(m_from, m_to, "b_fxtj_cxtj", &category_statistics_tab::recount,
                                        {m_counts, m_percentages});
    auto* split = new QHBoxLayout;
    split->addStretch();
    split->addWidget(group);
    split->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_chart, 1);
    layout->addLayout(range);
    layout->addLayout(split);
    layout->addWidget(m_memo);
}

// Resets for a new analysis: the value range edits take the series' range, and the zone and
// divisor choices return to 2 and 3.
void category_statistics_tab::analysis_started() {
    const views::analysed_series& series = m_context.analysis.series();
    m_range_from->setText(QString::number(series.range_from));
    m_range_to->setText(QString::number(series.range_to));
    {
        // Blocked so that setting the texts does not run zone_count_changed or divisor_changed,
        // which could recount before the draw boxes are refilled. The page is given the same
        // values directly below instead.
        const QSignalBlocker quiet_zones(m_zone_count), quiet_divisor(m_divisor);
        m_zone_count->setCurrentText(QStringLiteral("2"));
        m_divisor->setCurrentText(QStringLiteral("3"));
    }
    auto& page = m_context.analysis.categories();
    // Keeps the page in step with the boxes just set while their signals were blocked.
    page.set_zone_count("2");
    page.set_divisor("3");
    const auto numbers = views::draw_numbers(m_context.analysis.table());
    // The start sits on the default start item and the end on the newest draw; with no draws the
    // end index is 0.
    fill_draw_number_box(m_from, numbers, views::default_start_item(numbers.size()));
    fill_draw_number_box(m_to, numbers, numbers.empty() ? 0 : numbers.size() - 1);
}

void category_statistics_tab::tab_shown() {
    recount();
}

// The memo and the chart are read back from the page after counting, so they show the page's
// latest results.
void category_statistics_tab::recount() {
    auto& page = m_context.analysis.categories();
    // Set before counting, so the counted figures come out as counts or percentages as chosen.
    page.set_percent(m_percentages->isChecked());
    run_statistics([&] {
        // The range boxes and the value range edits are passed as UTF-8 text, and the page parses
        // them.
        page.count(utf8(m_from->currentText()), utf8(m_to->currentText()), utf8(m_range_from->text()),
                   utf8(m_range_to->text()));
    });
    m_memo->setPlainText(qstr(page.memo()));
    m_chart->redraw();
}

void category_statistics_tab::choose_split() {
    auto& page = m_context.analysis.categories();
    // Odd/even is chosen when none of the other three radios is checked.
    page.set_split(m_prime->isChecked()        ? views::category_split::prime_composite
                   : m_zones->isChecked()      ? views::category_split::zones
                   : m_remainders->isChecked() ? views::category_split::remainders
                                               : views::category_split::odd_even);
    recount();
}

void category_statistics_tab::zone_count_changed() {
    // The page takes the new zone count even while another split is shown, so switching to zones
    // later counts with it; a recount happens only when zones is the current split.
    run([this] { m_context.analysis.categories().set_zone_count(utf8(m_zone_count->currentText())); });
    if (m_zones->isChecked()) recount();
}

void category_statistics_tab::divisor_changed() {
    // Like the zone count: the divisor is stored at once, and a recount happens only when
    // remainders is the current split.
    run([this] { m_context.analysis.categories().set_divisor(utf8(m_divisor->currentText())); });
    if (m_remainders->isChecked()) recount();
}

} // namespace ternivo::ui
