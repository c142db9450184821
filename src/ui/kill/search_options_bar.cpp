/*
 * Builds the options row that every formula search window shares and owns the task_runner driving
 * its progress bar and cancel button. The free functions are the two ends of a search.
 * prepare_kind_search settles the table, turns the window's choices into a search_job and shows
 * the size of the space. show_search_failure turns a run that ended without a result into a status
 * line or an error box. result_cell makes the read-only cells of the result tables.
 */
#include "search_options_bar.h"

#include "ui/command_runner.h"
#include "ui/text.h"
#include "ui/ui_services.h"
#include "ui/widgets.h"

#include "shell/app_session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidgetItem>

namespace ternivo::ui {

search_options_bar::search_options_bar(QWidget* window) : QWidget(window) {
    m_check = new QSpinBox(this);
    m_check->setObjectName("se_check");
    // The check window takes 1 to 10000 draws; the spin box opens at default_check_draws.
    m_check->setRange(1, 10000);
    m_check->setValue(default_check_draws);
    m_space = new QComboBox(this);
    m_space->setObjectName("cb_space");
    m_space->addItems({QStringLiteral("小范围"), QStringLiteral("全范围")});
    m_start = new QPushButton(QStringLiteral("开始搜索"), this);
    m_start->setObjectName("b_start");
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName("b_cancel");
    // Cancel starts disabled; the task runner gets it below.
    m_cancel->setEnabled(false);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName("pb_search");
    // A range of 0 to 1 at value 0 shows an empty bar, where a 0 to 0 range would show Qt's busy
    // indicator.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_status = new QLabel(this);
    m_status->setObjectName("l_status");
    m_status->setWordWrap(true);
    set_status_line(this, m_status);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("检验窗口期数"), this));
    row->addWidget(m_check);
    row->addSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("搜索范围"), this));
    row->addWidget(m_space);
    row->addSpacing(8);
    row->addWidget(m_start);
    row->addWidget(m_cancel);
    row->addStretch();
    layout->addLayout(row, 0, 0);
    layout->addWidget(m_progress, 1, 0);
    layout->addWidget(m_status, 2, 0);
    // The runner's parent is the search window, not the bar, and it drives both the progress bar
    // and the cancel button.
    m_task = new task_runner(window, m_progress, m_cancel);
}

int search_options_bar::check_draws() const {
    return m_check->value();
}

search_space_size search_options_bar::space() const {
    // Only index 1 is the full space; any other index, including -1 of an empty box, gives the
    // small one.
    return m_space->currentIndex() == 1 ? search_space_size::full : search_space_size::small;
}

void search_options_bar::set_status(const QString& text) {
    m_status->setText(text);
}

std::optional<search_job> prepare_kind_search(QWidget* window, ui_services& services,
                                              const kill_recommender& logic, search_tab target,
                                              search_options_bar& options) {
    std::optional<search_job> job;
    // Both steps run inside run_command, so a throw from either leaves `job` empty; the error box
    // is shown and nothing is returned.
    if (!run_command(window, services.io, [&] {
            services.session.settle_table(); // the search starts on the draws as they are now
            job = logic.search_job_of(target, options.check_draws(), options.space());
        }))
        return std::nullopt;
    options.set_status(
        QStringLiteral("搜索空间：%1个公式，正在搜索…").arg(search_space(request_of(*job)).size()));
    return job;
}

void show_search_failure(QWidget* window, ui_services& services, search_options_bar& options,
                         std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const operation_cancelled&) {
        options.set_status(QStringLiteral("搜索已取消。"));
    } catch (const std::exception& e) {
        options.set_status(QString());
        services.io.fail(window, qstr(e.what()));
    }
}

QTableWidgetItem* result_cell(const QString& text, bool right_aligned) {
    auto* item = new QTableWidgetItem(text);
    // Without ItemIsEditable, cells can be selected but not edited.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (right_aligned) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace ternivo::ui
