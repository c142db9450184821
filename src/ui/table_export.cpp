/*
 * Turns what a table model or grid shows into sheet_rows and writes them as an .xlsx workbook or a
 * CSV file. A grid's export goes sheet_of_grid, then sheet_of_model, then without_empty_columns,
 * then export_excel or export_csv. Those export functions ask for a file name, write it through
 * run_command (which reports failures) and confirm in the status line. add_table_exports hangs
 * both commands on a grid's context menu, and they rebuild the rows at the moment they are
 * triggered.
 */
#include "table_export.h"

#include "widgets.h"

#include "command_runner.h"
#include "prompts.h"
#include "text.h"
#include "ui_services.h"

#include "core/paths.h"
#include "core/text_codec.h"
#include "shell/app_session.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace ternivo::ui {

namespace {

// A brush with a real style takes precedence over a plain colour; a role with neither gives no
// colour, so the cell is written uncoloured.
std::optional<std::uint32_t> rgb_of(const QVariant& value) {
    QColor c;
    if (value.canConvert<QBrush>() && value.value<QBrush>().style() != Qt::NoBrush)
        c = value.value<QBrush>().color();
    else if (value.canConvert<QColor>())
        c = value.value<QColor>();
    if (!c.isValid()) return std::nullopt;
    // Drops the alpha byte and keeps 24-bit RGB: opaque red 0xFFFF0000 becomes 0xFF0000.
    return static_cast<std::uint32_t>(c.rgb() & 0xFFFFFFu);
}

QString file_name_of(const std::filesystem::path& path) {
    return from_path(path.filename());
}

} // namespace

sheet_rows sheet_of_model(const QAbstractItemModel& model, bool with_header,
                          const std::vector<int>& columns) {
    std::vector<int> order = columns;
    if (order.empty())
        for (int c = 0; c < model.columnCount(); ++c)
            order.push_back(c);
    // One flag per entry of `order`, read once, so the header row and every data row split the
    // same columns.
    std::vector<bool> with_verdict;
    for (const int c : order)
        with_verdict.push_back(model.headerData(c, Qt::Horizontal, verdict_column_role).toBool());
    sheet_rows rows;
    if (with_header) {
        auto& header = rows.emplace_back();
        for (std::size_t k = 0; k < order.size(); ++k) {
            const std::string text = utf8(model.headerData(order[k], Qt::Horizontal).toString());
            header.push_back({text, std::nullopt, std::nullopt});
            // A verdict column adds a second header cell. For example, order {0,2} with column 2
            // flagged gives three header cells: h0, h2 and h2 followed by 结果.
            if (with_verdict[k]) header.push_back({text + "结果", std::nullopt, std::nullopt});
        }
    }
    for (int r = 0; r < model.rowCount(); ++r) {
        auto& row = rows.emplace_back();
        for (std::size_t k = 0; k < order.size(); ++k) {
            const QModelIndex index = model.index(r, order[k]);
            const auto fill = rgb_of(index.data(Qt::BackgroundRole));
            const auto ink = rgb_of(index.data(Qt::ForegroundRole));
            // A verdict column writes two cells from the value and verdict roles, both taking the
            // colours of the single source cell; other columns write the display text.
            if (!with_verdict[k]) {
                row.push_back({utf8(index.data(Qt::DisplayRole).toString()), fill, ink});
                continue;
            }
            row.push_back({utf8(index.data(cell_value_role).toString()), fill, ink});
            row.push_back({utf8(index.data(cell_verdict_role).toString()), fill, ink});
        }
    }
    return rows;
}

sheet_rows sheet_of_grid(const QTableView& grid) {
    const QHeaderView* header = grid.horizontalHeader();
    std::vector<int> columns;
    // Visual order, so columns the user dragged export in the order they appear on screen.
    for (int visual = 0; visual < header->count(); ++visual)
        columns.push_back(header->logicalIndex(visual));
    // A hidden header means the model's first row already serves as the header, so no header row
    // is generated.
    return without_empty_columns(sheet_of_model(*grid.model(), !header->isHidden(), columns));
}

std::filesystem::path export_excel_as(const std::filesystem::path& chosen, const sheet_rows& rows,
                                      std::string_view sheet_name) {
    const std::filesystem::path path = with_extension_appended(chosen, ".xlsx");
    write_xlsx(path, rows, sheet_name);
    return path;
}

std::filesystem::path export_csv_as(const std::filesystem::path& chosen, const sheet_rows& rows) {
    const std::filesystem::path path = with_extension_appended(chosen, ".csv");
    write_file_atomically(path, csv_text(rows));
    return path;
}

bool export_excel(QWidget* from, ui_services& services, const sheet_rows& rows, std::string_view sheet_name) {
    const auto chosen =
        services.io.choose_save_file(from, QStringLiteral("导出Excel"),
                                     QStringLiteral("Excel工作簿 (*.xlsx)"), services.session.data_root());
    if (!chosen) return false;
    std::filesystem::path written;
    // `written` is set only inside the command, so it is read only after run_command reported
    // success.
    if (!run_command(from, services.io, [&] { written = export_excel_as(*chosen, rows, sheet_name); }))
        return false;
    show_status(from, QStringLiteral("已导出到 %1").arg(file_name_of(written)));
    return true;
}

bool export_csv(QWidget* from, ui_services& services, const sheet_rows& rows) {
    const auto chosen = services.io.choose_save_file(
        from, QStringLiteral("导出CSV"), QStringLiteral("CSV文件 (*.csv)"), services.session.data_root());
    if (!chosen) return false;
    std::filesystem::path written;
    if (!run_command(from, services.io, [&] { written = export_csv_as(*chosen, rows); })) return false;
    show_status(from, QStringLiteral("已导出到 %1").arg(file_name_of(written)));
    return true;
}

void add_table_exports(QTableView* grid, ui_services& services, const QString& sheet_name) {
    auto* excel = new QAction(QStringLiteral("导出Excel"), grid);
    excel->setObjectName("a_export_excel");
    auto* csv = new QAction(QStringLiteral("导出CSV"), grid);
    csv->setObjectName("a_export_csv");
    // `services` is captured by reference and must outlive the grid; the sheet name is copied into
    // the lambda.
    QObject::connect(excel, &QAction::triggered, grid, [grid, &services, sheet_name] {
        if (grid->model()) export_excel(grid, services, sheet_of_grid(*grid), utf8(sheet_name));
    });
    QObject::connect(csv, &QAction::triggered, grid, [grid, &services] {
        if (grid->model()) export_csv(grid, services, sheet_of_grid(*grid));
    });
    grid->addAction(excel);
    grid->addAction(csv);
    // Makes right-click list the grid's actions, including the two added here.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void show_status(const QWidget* from, const QString& text) {
    // Does nothing when no enclosing part has a status line.
    if (QLabel* line = status_line_of(from)) line->setText(text);
}

} // namespace ternivo::ui
