/*
 * Shows a views::list_grid in two QTableViews that share one list_grid_model. The left view shows
 * only the grid's fixed columns and the right view shows the rest, and link_frozen_columns keeps
 * their vertical scrolling together. Grid row 0 serves as the horizontal header of both views. A
 * custom delegate paints each cell's circle and per-character colours. set_grid replaces the
 * model, sizes and hides columns in both views, lays them out, and only then moves the value view
 * to the grid's cursor cell. The export and copy actions in the context menu each build their
 * output from the model's grid.
 */
#include "list_grid_view.h"

#include "frozen_columns.h"

#include "ui/cell_delegate.h"
#include "ui/command_runner.h"
#include "ui/prompts.h"
#include "ui/qt_colour.h"
#include "ui/table_export.h"
#include "ui/text.h"
#include "ui/ui_services.h"

#include "core/paths.h"
#include "core/text_codec.h"
#include "shell/app_session.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>

namespace ternivo::ui {

namespace {

// Used for the row height, the header height (plus 2) and the least width of a column.
constexpr int row_height = 20;

/// The header row in the header colour, black text centred.
QString header_style() {
    // The section colour comes from views::list_colours::header. The border lines are drawn only
    // on the right and bottom, so adjacent sections share a single line.
    const views::colour c = views::list_colours::header;
    return QStringLiteral("QHeaderView::section { background-color: rgb(%1, %2, %3); color: black; "
                          "border: none; border-right: 1px solid #c8c8c8; border-bottom: 1px solid #c8c8c8; "
                          "padding: 0px; }")
        .arg(c.r)
        .arg(c.g)
        .arg(c.b);
}

} // namespace

/// The cells of a list grid, read from the filled grid as they are painted. The grid's header row is
/// the views' header, so that it stays in sight while the rows scroll; model row r is grid row r + 1.
class list_grid_model final : public QAbstractTableModel {
  public:
    explicit list_grid_model(QObject* parent) : QAbstractTableModel(parent) {}

    // The reset makes both views drop their cached rows, current index and column widths, so
    // size_columns must run after it.
    void set_grid(views::list_grid grid) {
        beginResetModel();
        m_grid = std::move(grid);
        endResetModel();
    }
    const views::list_grid& grid() const { return m_grid; }
    const views::list_cell& cell(const QModelIndex& index) const {
        // Model row 0 is grid row 1, because grid row 0 is shown as the header.
        return m_grid.cell(index.row() + 1, index.column());
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // std::max keeps the count at 0 for an empty grid (row_count 0, which would give -1) and
        // for a grid that has only a header row.
        return parent.isValid() ? 0 : std::max(0, m_grid.row_count() - 1);
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_grid.column_count();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        switch (role) {
        case Qt::DisplayRole:
            return qstr(cell(index).text);
        case Qt::BackgroundRole:
            return qcolour(cell(index).fill);
        case Qt::ForegroundRole:
            return qcolour(cell(index).ink);
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // The row_count check keeps an empty grid from reading a header row it does not have.
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || m_grid.row_count() == 0) return {};
        return qstr(m_grid.cell(0, section).text);
    }

  private:
    views::list_grid m_grid;
};

namespace {

/// Paints a cell as the list wants it: on its fill a circle as high as the cell when it has one,
/// and its text, character by character in their colours for a type.
class list_cell_delegate final : public cell_delegate {
  public:
    // The model is not owned here; it is the view's model, which lives as long as the
    // list_grid_view.
    list_cell_delegate(const list_grid_model* model, QObject* parent)
        : cell_delegate(parent), m_model(model) {}

  protected:
    void paint_content(QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const override {
        const views::list_cell& cell = m_model->cell(index);
        const QRect r = option.rect;
        // The circle is as high as the cell and centred across it. For a cell 40 wide at x 0 and
        // 20 high, the centre x is 19, so the circle spans x 10 to 28 and has a diameter of 19.
        if (cell.circle) {
            const int d = r.height();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(qcolour(*cell.circle));
            painter->drawEllipse(QRect(r.center().x() - d / 2 + 1, r.top(), d - 1, d - 1));
        }
        // Cells without per-character colours are painted by the base delegate in the cell's own
        // ink.
        if (cell.character_inks.empty()) {
            cell_delegate::paint_content(painter, option, index);
            return;
        }
        // Each character one "邻" wide, starting where the centred whole text would start.
        const QString text = qstr(cell.text);
        const QRect area = text_area(r);
        const QFontMetrics metrics = option.fontMetrics;
        const int step = metrics.horizontalAdvance(QStringLiteral("邻"));
        // For a cell 60 wide whose text measures 30, x starts 15 pixels in. Each following
        // character then begins one "邻" width further right, whatever its own width.
        int x = r.left() + (r.width() - metrics.horizontalAdvance(text)) / 2;
        for (qsizetype k = 0; k < text.size(); ++k) {
            const std::size_t ink = static_cast<std::size_t>(k);
            // Characters beyond the end of character_inks fall back to the cell's ink.
            painter->setPen(qcolour(ink < cell.character_inks.size() ? cell.character_inks[ink] : cell.ink));
            painter->drawText(QRect(x, area.top(), step, area.height()), Qt::AlignLeft | Qt::AlignTop,
                              text.mid(k, 1));
            x += step;
        }
    }

  private:
    const list_grid_model* m_model;
};

} // namespace

// The value view takes the given name and the frozen view takes the same name plus "_fixed"; the
// exports use the value view's name.
list_grid_view::list_grid_view(ui_services& services, const QString& name, QWidget* parent)
    : QWidget(parent), m_services(services), m_model(new list_grid_model(this)),
      m_fixed(new QTableView(this)), m_values(new QTableView(this)),
      m_export(new QAction(QStringLiteral("导出CSV"), this)),
      m_export_excel(new QAction(QStringLiteral("导出Excel"), this)),
      m_copy(new QAction(QStringLiteral("复制数据"), this)) {
    m_export_excel->setObjectName("a_export_excel");
    m_values->setObjectName(name);
    m_fixed->setObjectName(name + QStringLiteral("_fixed"));
    m_export->setObjectName("a_export_csv");
    m_copy->setObjectName("a_copy_data");
    connect(m_export, &QAction::triggered, this, &list_grid_view::export_csv);
    connect(m_export_excel, &QAction::triggered, this, &list_grid_view::export_excel);
    connect(m_copy, &QAction::triggered, this, &list_grid_view::copy_data);
    // Both views share one model, and each gets its own delegate, parented to that view.
    for (QTableView* view : {m_fixed, m_values}) {
        view->setModel(m_model);
        view->setItemDelegate(new list_cell_delegate(m_model, view));
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->horizontalHeader()->setHighlightSections(false);
        view->horizontalHeader()->setFixedHeight(row_height + 2);
        view->horizontalHeader()->setStyleSheet(header_style());
        set_up_chart_grid_rows(view, row_height);
    }
    // Linked only after both views are set up, so the scroll bar policies set there are not
    // overridden.
    link_frozen_columns(m_fixed, m_values);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_fixed);
    layout->addWidget(m_values, 1);
}

list_grid_view::~list_grid_view() = default;

const views::list_grid& list_grid_view::grid() const {
    return m_model->grid();
}

// The order matters: the reset first, then column sizing for the new column count, then layout so
// both scroll ranges include the new rows, and only then the scroll to the cursor.
void list_grid_view::set_grid(views::list_grid grid) {
    m_model->set_grid(std::move(grid));
    size_columns();
    lay_out_frozen_columns(m_fixed, m_values);
    const views::list_grid& g = m_model->grid();
    // A cursor row below 1 would point at the header, and a column past the end does not exist; in
    // both cases the views stay where the reset left them.
    if (g.cursor_row < 1 || g.cursor_column >= g.column_count()) return;
    // Grid cursor row 5 is model row 4.
    const QModelIndex cursor = m_model->index(g.cursor_row - 1, g.cursor_column);
    m_values->setCurrentIndex(cursor);
    m_values->scrollTo(cursor);
}

// Each column is shown in only one view and hidden in the other, so the frozen view shows exactly
// the fixed columns.
void list_grid_view::size_columns() {
    const views::list_grid& g = m_model->grid();
    const int columns = g.column_count();
    const QFontMetrics metrics = m_values->fontMetrics();
    for (int c = 0; c < columns; ++c) {
        // As wide as the header and the longest text below it: the texts of a column are digits or
        // class names, so the longest is the widest; measuring one keeps a fill of 1,000 rows quick.
        int longest = 0;
        // Keeps the first row whose text is strictly longest; with only a header row, longest
        // stays 0 and the header is measured twice.
        for (int r = 1; r < g.row_count(); ++r)
            if (longest == 0 || g.cell(r, c).text.size() > g.cell(longest, c).text.size()) longest = r;
        // The width of "00" is the narrowest a column measures to.
        int widest = metrics.horizontalAdvance(QStringLiteral("00"));
        for (const int r : {0, longest})
            widest = std::max(widest, metrics.horizontalAdvance(qstr(g.cell(r, c).text)));
        const bool fixed = c < g.fixed_columns;
        m_fixed->setColumnHidden(c, !fixed);
        m_values->setColumnHidden(c, fixed);
        (fixed ? m_fixed : m_values)->setColumnWidth(c, std::max(widest + 12, row_height));
    }
    int fixed_width = 0;
    // std::min keeps the sum within the real columns when fixed_columns is larger than
    // column_count.
    for (int c = 0; c < std::min(g.fixed_columns, columns); ++c)
        fixed_width += m_fixed->columnWidth(c);
    // Adds both frame edges so no fixed column is clipped. With no columns the frozen view
    // collapses to width 0.
    m_fixed->setFixedWidth(columns > 0 ? fixed_width + 2 * m_fixed->frameWidth() : 0);
}

void list_grid_view::export_csv_as(const std::filesystem::path& chosen) const {
    // The shared export helper is given a sheet built from the current grid; the view itself
    // writes no file.
    ui::export_csv_as(chosen, views::sheet_of(m_model->grid()));
}

void list_grid_view::export_csv() {
    ui::export_csv(this, m_services, views::sheet_of(m_model->grid()));
}

void list_grid_view::export_excel_as(const std::filesystem::path& chosen) const {
    // The value view's object name is passed to the Excel export with the sheet.
    ui::export_excel_as(chosen, views::sheet_of(m_model->grid()), utf8(m_values->objectName()));
}

void list_grid_view::export_excel() {
    ui::export_excel(this, m_services, views::sheet_of(m_model->grid()), utf8(m_values->objectName()));
}

void list_grid_view::copy_data() const {
    // The status message goes through m_values, the widget that show_status is given to find the
    // status line from.
    QGuiApplication::clipboard()->setText(qstr(views::tab_separated_text(m_model->grid())));
    show_status(m_values, QStringLiteral("已复制数据"));
}

// A menu on the stack; exec blocks until it closes. The member actions are reused, so their
// signals stay connected across openings.
void list_grid_view::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(m_export_excel);
    menu.addAction(m_export);
    menu.addAction(m_copy);
    menu.exec(event->globalPos());
}

} // namespace ternivo::ui
