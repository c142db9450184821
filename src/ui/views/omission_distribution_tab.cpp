/*
 * Shows the omission distribution as two table views sharing one model: the left view shows only
 * the fixed columns and the right view only the value columns, linked so they scroll together. The
 * model reads each cell's text and colours from the analysis's distribution grid when it is
 * painted. Combo boxes pick the filter, order, zone count and draw range, and any change rebuilds
 * the grid through refresh; the cell-width box only resizes the columns. A new analysis fills the
 * range boxes, and showing the tab refreshes.
 */
#include "omission_distribution_tab.h"

#include "frozen_columns.h"

#include "ui/cell_delegate.h"
#include "ui/prompts.h"
#include "ui/qt_colour.h"
#include "ui/table_export.h"
#include "ui/text.h"
#include "ui/ui_services.h"

#include "views/draw_span.h"
#include "views/indicator_analysis.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace ternivo::ui {

namespace {

// One row height for both views keeps their rows level with each other.
constexpr int row_height = 20;

QComboBox* make_box(const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

/// The cells of the distribution grid, read from the logic as they are painted.
class distribution_grid_model final : public QAbstractTableModel {
  public:
    explicit distribution_grid_model(QObject* parent) : QAbstractTableModel(parent) {}

    // The reset brackets make both views drop what they hold of the old grid; passing null empties
    // the model.
    void set_grid(const views::distribution_grid* grid) {
        beginResetModel();
        m_grid = grid;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat table: child indices have no rows, and with no grid the model is empty.
        return parent.isValid() || !m_grid ? 0 : m_grid->row_count();
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() || !m_grid ? 0 : m_grid->column_count();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!m_grid || !index.isValid()) return {};
        // One cell answers all three roles; any other role gets an empty value and so the view's
        // default.
        const views::grid_cell cell = m_grid->cell(index.row(), index.column());
        switch (role) {
        case Qt::DisplayRole:
            return qstr(cell.text);
        case Qt::BackgroundRole:
            return qcolour(cell.fill);
        case Qt::ForegroundRole:
            return qcolour(cell.ink);
        default:
            return {};
        }
    }

  private:
    const views::distribution_grid* m_grid = nullptr;
};

omission_distribution_tab::omission_distribution_tab(analysis_tab_context& context, QWidget* parent)
    : analysis_tab(context, parent), m_model(new distribution_grid_model(this)),
      m_fixed(new QTableView(this)), m_values(new QTableView(this)), m_filter(make_box("cb_specshow", this)),
      m_order(make_box("cb_sortaccofq", this)), m_zones(make_box("cb_fq", this)),
      m_from(make_box("cb_ylfbd_startfrom", this)), m_to(make_box("cb_ylfbd_to", this)),
      m_cell_width(make_box("cb_ylfbd_cell_width", this)) {
    m_values->setObjectName("sg_ylfbd");
    m_fixed->setObjectName("sg_ylfbd_fixed");
    for (QTableView* view : {m_fixed, m_values}) {
        // Sharing one model keeps the rows of the two views identical; only the shown columns
        // differ.
        view->setModel(m_model);
        view->setItemDelegate(new cell_delegate(view));
        view->horizontalHeader()->hide();
        // Column 1 is one pixel wide; value columns may be as narrow as 10.
        view->horizontalHeader()->setMinimumSectionSize(1);
        set_up_chart_grid_rows(view, row_height);
    }
    link_frozen_columns(m_fixed, m_values);
    for (QTableView* view : {m_fixed, m_values})
        add_table_exports(view, context.services, m_values->objectName());

    for (const std::string_view item : views::display_filter_items())
        m_filter->addItem(qstr(item));
    for (const std::string& item : views::value_order_items())
        m_order->addItem(qstr(item));
    // Zone counts 2 to 15; refresh reads the chosen text back as a number.
    for (int n = 2; n <= 15; ++n)
        m_zones->addItem(QString::number(n));
    for (int n = 10; n <= 40; ++n)
        m_cell_width->addItem(QString::number(n));
    // The default width is chosen before the connect below, so this does not call size_columns.
    m_cell_width->setCurrentText(QStringLiteral("20"));
    for (QComboBox* box : {m_filter, m_order, m_zones, m_from, m_to})
        connect(box, &QComboBox::currentIndexChanged, this, &omission_distribution_tab::refresh);
    connect(m_cell_width, &QComboBox::currentIndexChanged, this, &omission_distribution_tab::size_columns);

    auto* controls = new QHBoxLayout;
    controls->addStretch();
    const auto labelled = [&](const QString& label, QComboBox* box) {
        controls->addWidget(new QLabel(label, this));
        controls->addWidget(box);
        controls->addSpacing(8);
    };
    labelled(QStringLiteral("按类型显示"), m_filter);
    labelled(QStringLiteral("按类型排序"), m_order);
    labelled(QStringLiteral("常规顺序分区"), m_zones);
    controls->addWidget(m_from);
    controls->addWidget(new QLabel(QStringLiteral("<=分析区域<="), this));
    controls->addWidget(m_to);
    controls->addSpacing(8);
    labelled(QStringLiteral("单元格宽度"), m_cell_width);
    controls->addStretch();

    auto* grids = new QHBoxLayout;
    grids->setSpacing(0);
    grids->addWidget(m_fixed);
    grids->addWidget(m_values, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grids, 1);
    layout->addLayout(controls);
}

omission_distribution_tab::~omission_distribution_tab() = default;

void omission_distribution_tab::analysis_started() {
    const auto numbers = views::draw_numbers(m_context.analysis.table());
    // The end box starts on the last draw, index size-1; with no draws index 0 is passed.
    fill_draw_number_box(m_from, numbers, views::default_start_item(numbers.size()));
    fill_draw_number_box(m_to, numbers, numbers.empty() ? 0 : numbers.size() - 1);
}

void omission_distribution_tab::tab_shown() {
    refresh();
}

void omission_distribution_tab::refresh() {
    views::grid_layout layout;
    layout.order_mode = m_order->currentIndex();
    layout.zones = m_zones->currentText().toInt();
    // currentIndex is -1 while the box is empty; clamping to 0 keeps the cast value non-negative.
    layout.filter = static_cast<views::display_filter>(std::max(0, m_filter->currentIndex()));
    auto& page = m_context.analysis.distribution();
    std::optional<std::string> refused;
    // The grid is detached before the page recomputes it, so neither view reads it while it is
    // rebuilt.
    m_model->set_grid(nullptr);
    run_statistics(
        [&] { refused = page.refresh(utf8(m_from->currentText()), utf8(m_to->currentText()), layout); });
    // The grid is attached again even when refused, so the views show whatever the page now holds.
    m_model->set_grid(&page.grid());
    size_columns();
    lay_out_frozen_columns(m_fixed, m_values);
    if (refused) {
        m_context.services.io.inform(this, qstr(*refused));
        return;
    }
    // On success the cursor goes to the bottom row's first value column; e.g. 30 rows and 3 fixed
    // columns give cell (29, 3), and the view scrolls there. A grid with no value columns gets no
    // cursor.
    const int last = m_model->rowCount() - 1;
    if (last >= 0 && m_model->columnCount() > views::distribution_grid::fixed_columns) {
        const QModelIndex cursor = m_model->index(last, views::distribution_grid::fixed_columns);
        m_values->setCurrentIndex(cursor);
        m_values->scrollTo(cursor);
    }
}

// Each view hides the other's columns: the fixed view keeps those below fixed_columns, the value
// view the rest.
void omission_distribution_tab::size_columns() {
    const int columns = m_model->columnCount();
    const int fixed = views::distribution_grid::fixed_columns;
    const int cell = m_cell_width->currentText().toInt();
    // The draw-number column fits an eight-digit number plus 8 pixels of margin.
    const int wide = m_fixed->fontMetrics().horizontalAdvance(QStringLiteral("20240001")) + 8;
    for (int c = 0; c < columns; ++c) {
        m_fixed->setColumnHidden(c, c >= fixed);
        m_values->setColumnHidden(c, c < fixed);
    }
    if (columns > 0) {
        m_fixed->setColumnWidth(0, wide);
        m_fixed->setColumnWidth(1, 1);
        // The value-name column fits its three-character heading plus 10 pixels.
        m_fixed->setColumnWidth(2, m_fixed->fontMetrics().horizontalAdvance(QStringLiteral("指标值")) + 10);
    }
    // Every value column takes the width chosen in the cell-width box, 10 to 40 pixels.
    for (int c = fixed; c < columns; ++c)
        m_values->setColumnWidth(c, cell);
    int fixed_width = 0;
    for (int c = 0; c < std::min(fixed, columns); ++c)
        fixed_width += m_fixed->columnWidth(c);
    // The fixed view is exactly as wide as its columns plus both frame borders; e.g. 70+1+40 with
    // a 1-pixel frame gives 113. With no columns it shrinks to 0.
    m_fixed->setFixedWidth(columns > 0 ? fixed_width + 2 * m_fixed->frameWidth() : 0);
}

} // namespace ternivo::ui
