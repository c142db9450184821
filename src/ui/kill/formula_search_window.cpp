/*
 * Runs the single-formula search of a tab and lists its results. start asks prepare_kind_search
 * for a job and runs it on the options bar's task against a snapshot of the session's draws. The
 * worker hands back the outcome and its description, and show_results lists them. A double-click
 * passes a listed formula to put_formula for the target, then calls slot_changed so the owner can
 * refresh. m_outcome and the table are set and dropped together, so a row number names a result of
 * the search that is shown.
 */
#include "formula_search_window.h"

#include "search_options_bar.h"

#include "ui/command_runner.h"
#include "ui/text.h"
#include "ui/ui_services.h"

#include "core/chance.h"
#include "shell/app_session.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ternivo::ui {

// The six columns follow the header labels. Whole rows are picked one at a time, so a double-click
// names a single result.
formula_search_window::formula_search_window(ui_services& services, kill_recommender& logic,
                                             search_tab target, std::function<void()> slot_changed,
                                             QWidget* parent)
    : QDialog(parent), m_services(services), m_logic(logic), m_target(target),
      m_slot_changed(std::move(slot_changed)) {
    setObjectName("Tf_gsss");
    setWindowTitle(QStringLiteral("单个公式搜索 - ") + qstr(logic.search_caption(target)));
    m_options = new search_options_bar(this);
    m_results = new QTableWidget(0, 6, this);
    m_results->setObjectName("sg_gsss");
    m_results->setHorizontalHeaderLabels({QStringLiteral("序号"), QStringLiteral("公式"),
                                          QStringLiteral("搜索窗口正确率"), QStringLiteral("检验窗口正确率"),
                                          QStringLiteral("随机基准"), QStringLiteral("检验结论")});
    m_results->verticalHeader()->setVisible(false);
    m_results->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_results->setSelectionMode(QAbstractItemView::SingleSelection);
    m_results->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    auto* hint = new QLabel(QStringLiteral("按搜索窗口正确率排名；检验窗口为最新的若干期，不参与搜索。"
                                           "杀号完全相同的公式只列第一个，等同于固定杀号的公式不列。"
                                           "检验结论以随机基准与固定杀号基准中较高者为准，"
                                           "p 值低于 0.05 除以所列结果个数才算优于随机。"
                                           "双击一行，可将该公式放入当前公式序号的位置（同确认修改）。"),
                            this);
    hint->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_options);
    layout->addWidget(m_results, 1);
    layout->addWidget(hint);
    resize(760, 560);

    connect(m_options->start_button(), &QPushButton::clicked, this, &formula_search_window::start);
    connect(m_results, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { put(row); });
}

namespace {

/// What the worker of a search hands back: the outcome and the line on its windows, named by the
/// draws it searched.
struct found_formulas {
    search_outcome outcome;
    std::string description;
};

} // namespace

void formula_search_window::start() {
    // The results of an earlier search do not stay under the note of this one.
    const auto drop = [this] {
        m_outcome.reset();
        m_description.clear();
        m_results->setRowCount(0);
    };
    // The dialog is passed to prepare_kind_search. An empty job means no search runs, and the
    // earlier results are dropped.
    const std::optional<search_job> job =
        prepare_kind_search(this, m_services, m_logic, m_target, *m_options);
    if (!job) return drop();
    m_options->task().start<found_formulas>(
        [job = *job, draws = m_services.session.snapshot()](progress& bar) {
            const history table(draws);
            found_formulas found;
            found.outcome = run_search_job(table, job, &bar);
            found.description = describe_search(table, found.outcome);
            return found;
        },
        [this](found_formulas found) {
            m_outcome = std::move(found.outcome);
            m_description = std::move(found.description);
            show_results();
        },
        [this, drop](std::exception_ptr failure) {
            show_search_failure(this, m_services, *m_options, failure);
            drop();
        });
}

void formula_search_window::show_results() {
    const search_outcome& o = *m_outcome;
    m_options->set_status(qstr(m_description + "\n" + o.constant_text() +
                               "；已合并等价或等同于固定杀号的公式 " + std::to_string(o.merged) + " 个"));
    // The count of listed rows goes to chance_verdict. The hint divides the 0.05 threshold by this
    // count, so 20 rows call for a p value under 0.0025.
    const int shown = static_cast<int>(o.results.size());
    m_results->setRowCount(static_cast<int>(o.results.size()));
    for (int r = 0; r < m_results->rowCount(); ++r) {
        const search_result& result = o.results[static_cast<std::size_t>(r)];
        m_results->setItem(r, 0, result_cell(QString::number(r + 1), true));
        m_results->setItem(r, 1, result_cell(qstr(result.formula), false));
        m_results->setItem(r, 2, result_cell(qstr(o.search_accuracy(result)) + "%", true));
        m_results->setItem(r, 3, result_cell(qstr(o.check_accuracy(result)) + "%", true));
        m_results->setItem(r, 4, result_cell(qstr(o.baseline()) + "%", true));
        m_results->setItem(r, 5, result_cell(qstr(chance_verdict(result.p_value, shown)), false));
    }
    // Stretch is set on the formula column again after sizing, so that column keeps the width left
    // over.
    m_results->resizeColumnsToContents();
    m_results->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

void formula_search_window::put(int row) {
    // A row outside the outcome does nothing, and so does a row when no outcome is left after a
    // dropped search.
    if (!m_outcome || row < 0 || row >= static_cast<int>(m_outcome->results.size())) return;
    const std::string formula = m_outcome->results[static_cast<std::size_t>(row)].formula;
    // The number is read before put_formula runs, so the message names the slot as it was when the
    // formula went in.
    const int number = m_logic.current_number(m_target);
    const bool stored =
        run_command(this, m_services.io, [&] { return m_logic.put_formula(m_target, formula); });
    // The owner is told even when the command failed, so its controls reread the state either way.
    // Only a stored formula is reported.
    if (m_slot_changed) m_slot_changed();
    if (stored)
        m_options->set_status(
            QStringLiteral("已将 %1 放入第%2条公式，方案已保存。").arg(qstr(formula)).arg(number));
}

} // namespace ternivo::ui
