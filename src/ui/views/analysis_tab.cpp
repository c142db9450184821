/*
 * Base for the tabs of the indicator analysis result form, plus shared builders. Commands run
 * through run_command so that failures reach the error box; statistics commands also show the wait
 * banner. The builders make named buttons and centred rows: a range row with a recount button, and
 * sorting and paging rows that act on a sortable chart and then redraw it. Free helpers fill
 * draw-number combo boxes and make digit-only edits.
 */
#include "analysis_tab.h"

#include "chart_view.h"

#include "ui/command_runner.h"
#include "ui/ui_services.h"

#include "shell/app_session.h"
#include "views/sortable_slot_chart.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace ternivo::ui {

namespace {

constexpr std::string_view statistics_wait_message = "正在统计中，请稍候。";

} // namespace

analysis_tab::analysis_tab(analysis_tab_context& context, QWidget* parent)
    : QWidget(parent), m_context(context) {}

bool analysis_tab::run_statistics(const std::function<void()>& command) {
    return run_command(this, m_context.services.io, [&] {
        // The wait_scope sits inside the lambda, so the banner is taken down when the command ends
        // or throws, before run_command handles the failure.
        shell::wait_scope waiting(m_context.services.session.banner(), statistics_wait_message);
        command();
    });
}

bool analysis_tab::run(const std::function<void()>& command) {
    return run_command(this, m_context.services.io, command);
}

QPushButton* analysis_tab::make_button(const char* name, const QString& caption,
                                       void (analysis_tab::*slot)()) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    // The template overload casts a derived tab's member to this type, so the slot is valid only
    // when `this` is that derived tab.
    connect(b, &QPushButton::clicked, this, slot);
    return b;
}

QHBoxLayout* analysis_tab::range_row(QWidget* from, QWidget* to, QPushButton* recount,
                                     std::initializer_list<QWidget*> extras) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(from);
    row->addWidget(new QLabel(QStringLiteral("<=统计区域<="), this));
    row->addWidget(to);
    row->addWidget(recount);
    // The gap is added only when there are extras, keeping a plain range row tight.
    if (extras.size() > 0) row->addSpacing(12);
    for (QWidget* w : extras)
        row->addWidget(w);
    row->addStretch();
    return row;
}

QHBoxLayout* analysis_tab::make_slot_buttons(views::sortable_slot_chart& page, chart_view* chart,
                                             const std::array<const char*, 7>& names) {
    using slots_chart = views::sortable_slot_chart;
    // The order of this table must match `names`: both have seven entries, indexed by the same k.
    const struct {
        const char* caption;
        std::function<void(slots_chart&)> act;
    } buttons[] = {
        {"升序显示  ", [](slots_chart& p) { p.sort(true); }},
        {"降序显示  ", [](slots_chart& p) { p.sort(false); }},
        {"常规显示  ", &slots_chart::natural_order},
        {"上一页", &slots_chart::prior_page},
        {"下一页", &slots_chart::next_page},
        {"上一条", &slots_chart::prior_one},
        {"下一条", &slots_chart::next_one},
    };
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (std::size_t k = 0; k < std::size(buttons); ++k) {
        // Puts a gap between the three ordering buttons and the four paging buttons.
        if (k == 3) row->addSpacing(12);
        auto* b = new QPushButton(QString::fromUtf8(buttons[k].caption), this);
        b->setObjectName(QString::fromLatin1(names[k]));
        // `page` is captured by reference and must outlive the buttons; each button redraws the
        // chart after its move.
        connect(b, &QPushButton::clicked, this, [&page, chart, act = buttons[k].act] {
            act(page);
            chart->redraw();
        });
        row->addWidget(b);
    }
    row->addStretch();
    return row;
}

placeholder_tab::placeholder_tab(analysis_tab_context& context, const QString& caption, QWidget* parent)
    : analysis_tab(context, parent) {
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("“%1”的图表尚未提供。").arg(caption), this);
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(note);
}

void fill_draw_number_box(QComboBox* box, const std::vector<std::int32_t>& numbers, std::size_t selected) {
    // Blocks the box's signals until this function returns, so clearing, filling and selecting do
    // not trigger the handlers connected to it.
    const QSignalBlocker quiet(box);
    box->clear();
    QStringList items;
    items.reserve(static_cast<qsizetype>(numbers.size()));
    for (const std::int32_t qs : numbers)
        items.push_back(QString::number(qs));
    box->addItems(items);
    // Clamps the selection to the last item: with 5 numbers, selected 9 picks index 4. An empty
    // list leaves nothing selected.
    if (!numbers.empty()) box->setCurrentIndex(static_cast<int>(std::min(selected, numbers.size() - 1)));
}

QLineEdit* make_number_edit(const char* name, int digits, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9 ]{0,%1}").arg(digits)), edit));
    // Wide enough for digits+2 zeros plus 12 pixels of margin.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QString(digits + 2, QLatin1Char('0'))) + 12);
    return edit;
}

} // namespace ternivo::ui
