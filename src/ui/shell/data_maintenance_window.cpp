/*
 * Shows the current game's draw table in a grid through draw_table_model and sends each button to
 * shell::data_maintenance (m_logic) through run_command, which reports failures through io; after
 * each command that can change the table, follow_cursor puts the grid's current row on the table's
 * cursor. The model is bound while the window is shown and unbound when it is hidden, so it
 * listens for table changes only while visible. Row choices flow the other way: grid_row_chosen
 * moves the table's cursor, except while m_following_cursor is set. 在线更新 fetches on a task_runner
 * worker while m_update_waiting holds the wait banner, then takes the result into the table on
 * this thread.
 */
#include "data_maintenance_window.h"

#include "ui/shell/add_draw_dialog.h"
#include "ui/shell/draw_table_model.h"

#include "ui/command_runner.h"
#include "ui/task_runner.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/widgets.h"
#include "ui/window_placing.h"
#include "ui/window_registry.h"

#include "shell/app_session.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <optional>

namespace ternivo::ui {

data_maintenance_window::data_maintenance_window(ui_services& services, QWidget* parent)
    : QWidget(parent, Qt::Window), m_services(services), m_logic(services.session),
      m_model(new draw_table_model(services.session, m_logic, this)), m_grid(new QTableView(this)) {
    setWindowTitle(qstr(m_logic.caption()));

    m_grid->setObjectName("DBGrid1");
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->verticalHeader()->hide();
    m_grid->setColumnWidth(0, 146);
    m_grid->setColumnWidth(1, 179);
    // Both fixed columns, the vertical scroll bar and a 4 px margin: 146 + 179 + scroll bar width
    // + 4.
    m_grid->setMinimumWidth(146 + 179 + m_grid->verticalScrollBar()->sizeHint().width() + 4);

    struct button_def {
        const char* name;
        const char* caption;
        void (data_maintenance_window::*command)();
    };
    // Each entry pairs an object name and caption with a member command; the connect below calls
    // that command on each click.
    static constexpr button_def buttons[] = {
        {"b_zxgx", "在线更新", &data_maintenance_window::online_update},
        {"b_savemodify", "保存修改 ", &data_maintenance_window::save_edit},
        {"b_add", "添加", &data_maintenance_window::add},
        {"b_delete", "删除", &data_maintenance_window::delete_current},
        {"b_jsbfgdr", " 记事本覆盖导入    ", &data_maintenance_window::import_replacing},
        {"b_jsbzjdr", " 记事本追加导入    ", &data_maintenance_window::import_adding},
        {"b_dcdjsb", "导出到记事本  ", &data_maintenance_window::export_file},
        {"b_jszdwqgx", "   计算字段完全更新    ", &data_maintenance_window::refresh_all},
    };
    auto* column = new QVBoxLayout;
    for (const button_def& def : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(def.caption), this);
        button->setObjectName(QString::fromLatin1(def.name));
        connect(button, &QPushButton::clicked, this, def.command);
        column->addWidget(button);
    }
    column->addStretch();
    auto* update_bar = new QProgressBar(this);
    update_bar->setObjectName("pb_zxgx");
    update_bar->setRange(0, 0); // a fetch tells no position: the bar shows that it is busy
    update_bar->setTextVisible(false);
    auto* update_cancel = new QPushButton(QStringLiteral("取消"), this);
    update_cancel->setObjectName("b_zxgx_cancel");
    column->addWidget(update_bar);
    column->addWidget(update_cancel);
    // The runner drives update_bar and update_cancel for the online update task.
    m_update = new task_runner(this, update_bar, update_cancel, true);
    // Resetting the optional ends the wait scope, so the banner goes whenever the runner lets go
    // of its task.
    connect(m_update, &task_runner::released, this, [this] { m_update_waiting.reset(); });

    m_status = make_status_line(this);
    auto* columns = new QHBoxLayout;
    columns->addWidget(m_grid, 1);
    columns->addLayout(column);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(m_status);
    place_below_command_bar(this, QSize(560, 520));

    // While the grid rows are reloaded the view may move its current row on its own (a reset makes
    // it pick the first row when it takes the focus back); that must not move the table's cursor.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_following_cursor = true; });
    // Fires after every reload, whether the rows were repainted or reset.
    connect(m_model, &draw_table_model::reloaded, this, [this] {
        // A cell edit reloads the rows while its editor is still committing; moving the current
        // row then would close that editor under it, so the grid follows once the editor is gone.
        if (m_model->committing_cell_edit())
            QMetaObject::invokeMethod(this, &data_maintenance_window::follow_cursor, Qt::QueuedConnection);
        else
            follow_cursor();
    });
    connect(m_model, &draw_table_model::edit_refused, this,
            [this](const QString& message) { m_services.io.fail(this, message); });
    // The user's row choice in the grid becomes the table's cursor through grid_row_chosen.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &data_maintenance_window::grid_row_chosen);
}

void data_maintenance_window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // prepare_show runs before bind, so the first reload reads the table as prepare_show left it;
    // a failure is reported and the grid is still bound.
    run_command(this, m_services.io, [&] { m_logic.prepare_show(); });
    setWindowTitle(qstr(m_logic.caption()));
    m_model->bind();
}

void data_maintenance_window::hideEvent(QHideEvent* event) {
    // Stops listening for table changes and empties the grid to zero rows before the window hides.
    m_model->unbind();
    QWidget::hideEvent(event);
}

void data_maintenance_window::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Back in the window after running a command-line import, say: show the draws as they are now.
    // Another program writing at this moment is no news (the next command takes the changes in);
    // any other failure is said in the status line, not in a box that would take the activation
    // back and come again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_model->is_bound()) {
        try {
            m_services.session.notice_outside_changes();
        } catch (const error& e) {
            // Busy errors are dropped without a word; any other error replaces the status line
            // text.
            if (e.kind() != error_kind::busy) m_status->setText(qstr(e.what()));
        }
    }
}

// The flag stays set for the whole move, so the currentRowChanged that setCurrentIndex raises does
// not call select_row back; clearing it at the end also ends the suppression that
// modelAboutToBeReset started.
void data_maintenance_window::follow_cursor() {
    setWindowTitle(qstr(m_logic.caption()));
    const draw_table& table = m_services.session.table();
    m_following_cursor = true;
    // The model's row count can lag behind the table, so rowCount is checked as well before an
    // index is made.
    if (table.is_open() && !table.is_empty() && m_model->rowCount() > 0) {
        const int row = static_cast<int>(table.cursor());
        m_grid->setCurrentIndex(
            m_model->index(row, m_grid->currentIndex().isValid() ? m_grid->currentIndex().column() : 0));
        m_grid->scrollTo(m_model->index(row, 0), QAbstractItemView::PositionAtCenter);
    }
    m_following_cursor = false;
}

void data_maintenance_window::grid_row_chosen() {
    // A row change caused by follow_cursor or by a model reset is not the user's choice and must
    // not move the table.
    if (m_following_cursor) return;
    const QModelIndex current = m_grid->currentIndex();
    if (!current.isValid()) return;
    // The grid row number is taken as the table row index.
    run_command(this, m_services.io, [&] { m_logic.select_row(static_cast<std::size_t>(current.row())); });
}

void data_maintenance_window::save_edit() {
    run_command(this, m_services.io, [&] { return m_logic.save_edit(); });
    // follow_cursor runs whether or not the save succeeded, so the grid always ends on the table's
    // cursor.
    follow_cursor();
}

void data_maintenance_window::add() {
    auto* dialog = m_services.windows.find<add_draw_dialog>();
    if (!dialog) return;
    const auto texts = dialog->ask();
    if (!texts) return;
    // The issue and number texts from the dialog go to the logic as UTF-8.
    run_command(this, m_services.io, [&] { return m_logic.add(utf8(texts->qs), utf8(texts->hm)); });
    follow_cursor();
}

void data_maintenance_window::delete_current() {
    run_command(this, m_services.io, [&] { return m_logic.delete_current(); });
    follow_cursor();
}

void data_maintenance_window::import_replacing() {
    import_file(ternivo::import_mode::replace);
}

void data_maintenance_window::import_adding() {
    import_file(ternivo::import_mode::add);
}

void data_maintenance_window::import_file(ternivo::import_mode mode) {
    const QString title = mode == ternivo::import_mode::replace ? QStringLiteral(" 覆盖方式导入文件")
                                                                : QStringLiteral(" 追加方式导入文件");
    const auto path = m_services.io.choose_open_file(
        this, title, QStringLiteral(" 所要导入的文件(*.txt);;表格文件(*.csv *.tsv);;所有文件(*)"),
        m_services.session.data_root());
    if (!path) return;
    // Nothing changes before the user has seen what the file holds and agreed.
    std::optional<ternivo::draw_file_contents> contents;
    // run_command returns false when reading failed; contents then stays empty and nothing more
    // happens.
    if (!run_command(this, m_services.io, [&] { contents = m_logic.read_import(*path); })) return;
    // The trimmed title drops its leading space for the question box.
    if (!m_services.io.ask_yes_no_titled(this, title.trimmed(),
                                         qstr(m_logic.import_preview(*contents, mode))))
        return;
    // The import uses the contents already read and shown in the preview, not a second read of the
    // file.
    run_command(this, m_services.io, [&] { return m_logic.import_draws(*contents, mode); });
    follow_cursor();
}

void data_maintenance_window::export_file() {
    const auto path =
        m_services.io.choose_save_file(this, QStringLiteral("导出到文本文件"),
                                       QStringLiteral("文本文件(*.txt)"), m_services.session.data_root());
    if (!path) return;
    // The outcome goes to m_status as well as through io.
    run_noted(this, m_services.io, m_status, [&] { return m_logic.export_file(*path); });
}

void data_maintenance_window::online_update() {
    std::optional<shell::update_job> job;
    // A failed preparation stops here, before the banner or the task starts.
    if (!run_command(this, m_services.io, [&] { job = m_logic.prepare_update(); })) return;
    m_update_waiting.emplace(m_services.session.banner(), shell::update_wait_message);
    m_update->start<shell::update_result>(
        [job = std::move(*job), pages = &m_services.session.pages()](task_progress& stop) {
            const shell::fetch_function fetch = [&](const shell::page_request& request) {
                try {
                    return pages->fetch(request, stop.stop_token());
                } catch (const error&) {
                    // An error raised after 取消 was pressed is turned into operation_cancelled, so
                    // the failure handler stays silent; other errors pass on unchanged.
                    if (stop.stop_requested()) throw operation_cancelled();
                    throw;
                }
            };
            shell::update_result result = shell::data_maintenance::run_update_job(job, fetch);
            // A result finished after 取消 is thrown away instead of being taken into the table.
            if (stop.stop_requested()) throw operation_cancelled();
            return result;
        },
        [this](shell::update_result result) {
            m_update_waiting.reset();
            // The grid does not follow the rows one by one while they arrive; it keeps showing the
            // rows as they were, also behind a message that says the update failed.
            const bool bound = m_model->is_bound();
            // hold stops listening without resetting the grid, so the old rows stay visible while
            // take_update changes the table.
            m_model->hold();
            run_command(this, m_services.io, [&] { return m_logic.take_update(result); });
            // Only a bound model is bound again: a hidden window stays unbound, and bind reloads
            // all the rows at once.
            if (bound) m_model->bind();
            follow_cursor();
        },
        [this](std::exception_ptr failure) {
            m_update_waiting.reset();
            // Rethrowing inside run_command reports every failure except cancellation through io.
            run_command(this, m_services.io, [&] {
                try {
                    std::rethrow_exception(failure);
                } catch (const operation_cancelled&) {
                    // Stopped by the user: nothing to say.
                }
            });
        });
}

void data_maintenance_window::refresh_all() {
    // The outcome is written to m_status, and the grid then follows the table's cursor.
    run_noted(this, m_services.io, m_status, [&] { return m_logic.refresh_all(); });
    follow_cursor();
}

} // namespace ternivo::ui
