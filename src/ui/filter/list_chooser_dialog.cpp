#include "list_chooser_dialog.h"

#include "chooser_controls.h"

#include "ui/prompts.h"
#include "ui/text.h"
#include "ui/ui_services.h"

#include "filter/choosers.h"
#include "filter/filter_conditions.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ternivo::ui {

namespace {

constexpr int item_count = 2001;
constexpr int columns = 20;
constexpr int indicator_size = 12;
constexpr double smallest_point_size = 7;

} // namespace

list_chooser_dialog::list_chooser_dialog(ui_services& services, QWidget* parent)
    : QDialog(parent), m_services(services), m_list(new QListWidget(this)),
      m_or_more_box(new QCheckBox(this)),
      m_rules(new chooser_rule_group({.highest_divisor = 9, .change_digits = 3, .range_digits = 4}, this)) {
    setWindowTitle(QStringLiteral("选择"));
    m_list->setObjectName("CheckListBox1");
    // Items flow left to right, 20 to a row, in cells of one size: the view lays out 2001 items
    // quickly only when it need not measure each of them.
    m_list->setViewMode(QListView::ListMode);
    m_list->setFlow(QListView::LeftToRight);
    m_list->setWrapping(true);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    // Compact cells, so that 20 columns of "2000" with their boxes fit a 1024-pixel screen.
    m_list->setStyleSheet(QStringLiteral("QListView::item { padding: 0px 1px; margin: 0px; }"
                                         "QListView::indicator { width: %1px; height: %1px; }")
                              .arg(indicator_size));
    for (int v = 0; v < item_count; ++v) {
        auto* item = new QListWidgetItem(QString::number(v), m_list);
        item->setFlags(Qt::NoItemFlags);
        item->setCheckState(Qt::Unchecked);
    }
    // A smaller font when the screen is too narrow for 20 columns at the usual size.
    const auto cell_for = [](const QFont& font) {
        const QFontMetrics metrics(font);
        return QSize(indicator_size + metrics.horizontalAdvance(QStringLiteral("2000")) + 12,
                     std::max(indicator_size, metrics.height()) + 4);
    };
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screen_width = screen ? screen->availableGeometry().width() : 1024;
    const int room = (screen_width - 60 - m_list->verticalScrollBar()->sizeHint().width()) / columns;
    QFont font = m_list->font();
    while (cell_for(font).width() > room && font.pointSizeF() > smallest_point_size)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    m_list->setFont(font);
    const QSize cell = cell_for(font);
    m_list->setGridSize(cell);
    const int frame = 2 * m_list->frameWidth();
    m_list->setFixedWidth(columns * cell.width() + m_list->verticalScrollBar()->sizeHint().width() + frame +
                          2);
    m_list->setMinimumHeight(6 * cell.height());
    // A click anywhere on an item, its box included, ticks or unticks it; the items are therefore
    // not user-checkable, which would toggle a click on the box twice.
    connect(m_list, &QListWidget::itemClicked, this, [](QListWidgetItem* item) {
        if (!(item->flags() & Qt::ItemIsEnabled)) return;
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    connect(m_rules->select_button(), &QPushButton::clicked, this, &list_chooser_dialog::choose_by_rules);
    m_or_more_box->setObjectName("cb_ormore");
    m_or_more_box->setToolTip(QStringLiteral("开奖历史越长，遗漏值越大：这一项包括范围以上的所有取值"));

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : make_chooser_buttons(
             this, this, [this] { reset(); }, [this](bool ticked) { tick_all(ticked); }))
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_or_more_box);
    layout->addWidget(m_rules);
    layout->addLayout(buttons);
    configure(0, item_count - 1, 0);
}

void list_chooser_dialog::configure(int first, int last, std::int32_t reference, std::optional<int> or_more) {
    m_first = std::max(0, first);
    m_last = std::min(item_count - 1, last);
    m_reference = reference;
    m_or_more = or_more;
    if (or_more) m_or_more_box->setText(qstr(at_least_caption(*or_more)));
    m_or_more_box->setVisible(or_more.has_value());
    m_rules->show_reference(reference);
    m_list->setUpdatesEnabled(false);
    for (int v = 0; v < item_count; ++v) {
        QListWidgetItem* item = m_list->item(v);
        const bool offered = v >= m_first && v <= m_last;
        item->setCheckState(Qt::Unchecked);
        item->setFlags(offered ? Qt::ItemIsEnabled : Qt::NoItemFlags);
        // Values outside the range are disabled and kept out of sight, so a range of 0..200 is not
        // lost among 1800 greyed values.
        item->setHidden(!offered);
    }
    m_list->setUpdatesEnabled(true);
    m_list->scrollToTop();
    // As many rows as the range needs, up to a height that fits the screen.
    const int rows = (m_last - m_first) / columns + 1;
    const int row_height = m_list->gridSize().height();
    m_list->setFixedHeight(std::min(rows, 12) * row_height + 2 * m_list->frameWidth() + 4);
    reset();
    adjustSize();
}

std::vector<int> list_chooser_dialog::chosen() const {
    std::vector<int> values;
    for (int v = m_first; v <= m_last; ++v)
        if (m_list->item(v)->checkState() == Qt::Checked) values.push_back(v);
    if (m_or_more && m_or_more_box->isChecked()) values.push_back(*m_or_more);
    return values;
}

std::optional<std::vector<int>> list_chooser_dialog::ask(int first, int last, std::int32_t reference,
                                                         std::optional<int> or_more) {
    configure(first, last, reference, or_more);
    if (exec() != QDialog::Accepted) return std::nullopt;
    return chosen();
}

void list_chooser_dialog::reset() {
    tick_all(false);
    m_rules->reset();
}

void list_chooser_dialog::tick_range(const std::vector<int>& values, bool ticked) {
    m_list->setUpdatesEnabled(false);
    for (const int v : values)
        m_list->item(v)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    m_list->setUpdatesEnabled(true);
}

void list_chooser_dialog::tick_all(bool ticked) {
    // 全选 takes the values above the range too, so that it keeps every number.
    m_or_more_box->setChecked(ticked);
    std::vector<int> range;
    for (int v = m_first; v <= m_last; ++v)
        range.push_back(v);
    tick_range(range, ticked);
}

void list_chooser_dialog::choose_by_rules() {
    const rule_choice choice = ternivo::choose_by_rules(m_rules->rules(), m_first, m_last, m_reference);
    // The rules judge the values of the range; the values above it are left out.
    tick_all(false);
    tick_range(choice.chosen, true);
    if (choice.message) m_services.io.inform(this, qstr(*choice.message));
}

} // namespace ternivo::ui
