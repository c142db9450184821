/*
 * Dialog for two kinds of formula search on one tab: a single search that lists ranked formulas,
 * and a rebuild that proposes replacements for the current scheme. look_of supplies the object
 * names, caption, columns, hint and size for each kind. The start button builds a job with
 * prepare_kind_search and runs it on the options bar's task runner against a snapshot of the
 * draws. A single search keeps its outcome for display, and a double click stores a formula
 * through put. A rebuild shows its proposal, asks the user, and applies it. m_changed is called
 * after each store attempt.
 */
#include "formula_search_dialog.h"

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

namespace {

/// What the worker of a search hands back: its outcome (or proposal) and the line on its windows,
/// named by the draws it searched.
template <class Found> struct found_by_search {
    // The search outcome, or the rebuild proposal.
    Found found;
    // Text made from the same history the search used; it heads the status line.
    std::string description;
};

/// The two uses: object names, caption, grid columns, hint and size.
struct use_look {
    // Object name of the dialog window.
    const char* name;
    // Object name of the results grid.
    const char* grid;
    QString caption;
    QStringList columns;
    QString hint;
    QSize size;
};

// Any use other than single gets the rebuild look.
use_look look_of(search_use use) {
    if (use == search_use::single)
        return {"Tf_gsss",
                "sg_gsss",
                QStringLiteral("单个公式搜索 - "),
                {QStringLiteral("序号"), QStringLiteral("公式"), QStringLiteral("搜索窗口正确率"),
                 QStringLiteral("检验窗口正确率"), QStringLiteral("随机基准"), QStringLiteral("检验结论")},
                QStringLiteral("按搜索窗口正确率排名；检验窗口为最新的若干期，不参与搜索。"
                               "杀号完全相同的公式只列第一个，等同于固定杀号的公式不列。"
                               "检验结论以随机基准与固定杀号基准中较高者为准，"
                               "p 值低于 0.05 除以所列结果个数才算优于随机。"
                               "双击一行，可将该公式放入当前公式序号的位置（同确认修改）。"),
                QSize(760, 560)};
    return {"Tf_yhfa",
            "sg_yhfa",
            QStringLiteral("优化当前方案 - "),
            {QStringLiteral("公式序号"), QStringLiteral("原公式"), QStringLiteral("原搜索窗口正确率"),
             QStringLiteral("替换为"), QStringLiteral("搜索窗口正确率"), QStringLiteral("检验窗口正确率"),
             QStringLiteral("检验结论")},
            QStringLiteral("只替换当前方案所用公式中搜索窗口正确率低于基准（随机基准与固定杀号基准"
                           "中较高者）的公式，替换公式须高于该基准，且与方案中的公式杀号不同；"
                           "确认后才保存方案。"),
            QSize(900, 480)};
}

} // namespace

formula_search_dialog::formula_search_dialog(search_use use, ui_services& services, kill_recommender& logic,
                                             search_tab target, std::function<void()> changed,
                                             QWidget* parent)
    : QDialog(parent), m_use(use), m_services(services), m_logic(logic), m_target(target),
      m_changed(std::move(changed)) {
    const use_look look = look_of(use);
    setObjectName(QString::fromLatin1(look.name));
    // The caption joins the use's prefix with the logic's caption for the target tab.
    setWindowTitle(look.caption + qstr(logic.search_caption(target)));
    m_options = new search_options_bar(this);
    // Six columns for the single search and seven for the rebuild, taken from the look.
    m_results = new QTableWidget(0, static_cast<int>(look.columns.size()), this);
    m_results->setObjectName(QString::fromLatin1(look.grid));
    m_results->setHorizontalHeaderLabels(look.columns);
    m_results->verticalHeader()->setVisible(false);
    // Only the single search allows row selection and a double click that stores a formula.
    if (use == search_use::single) {
        m_results->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_results->setSelectionMode(QAbstractItemView::SingleSelection);
        m_results->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        connect(m_results, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { put(row); });
    }
    auto* hint = new QLabel(look.hint, this);
    hint->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_options);
    layout->addWidget(m_results, 1);
    layout->addWidget(hint);
    resize(look.size);

    connect(m_options->start_button(), &QPushButton::clicked, this, &formula_search_dialog::start);
}

void formula_search_dialog::start() {
    // The job is empty when the options or the target refuse a search.
    const std::optional<search_job> job =
        prepare_kind_search(this, m_services, m_logic, m_target, *m_options);
    if (m_use == search_use::rebuild) {
        // A refused rebuild leaves the grid as it was.
        if (job) start_rebuild(*job);
        return;
    }
    // start_single returns void, so this return starts the search and leaves the function.
    if (job) return start_single(*job);
    // The results of an earlier search do not stay under the note of this one.
    m_outcome.reset();
    m_results->setRowCount(0);
}

void formula_search_dialog::start_single(const search_job& job) {
    using found_formulas = found_by_search<search_outcome>;
    m_options->task().start<found_formulas>(
        [job, draws = m_services.session.snapshot()](progress& bar) {
            const history table(draws);
            found_formulas found;
            found.found = run_search_job(table, job, &bar);
            found.description = describe_search(table, found.found);
            return found;
        },
        [this](found_formulas found) {
            // The outcome is kept so that put can look up a row after the search has ended.
            m_outcome = std::move(found.found);
            m_description = std::move(found.description);
            show_results();
        },
        [this](std::exception_ptr failure) {
            show_search_failure(this, m_services, *m_options, failure);
            // After a failure, put finds no outcome and the grid is empty.
            m_outcome.reset();
            m_results->setRowCount(0);
        });
}

void formula_search_dialog::start_rebuild(const search_job& job) {
    using found_proposal = found_by_search<rebuild_proposal>;
    m_options->task().start<found_proposal>(
        [job, draws = m_services.session.snapshot()](progress& bar) {
            const history table(draws);
            found_proposal found;
            found.found = run_rebuild_job(table, job, &bar);
            found.description = describe_search(table, found.found.search);
            return found;
        },
        [this](found_proposal found) { take_proposal(std::move(found.found), found.description); },
        [this](std::exception_ptr failure) { show_search_failure(this, m_services, *m_options, failure); });
}

void formula_search_dialog::show_results() {
    const search_outcome& o = *m_outcome;
    m_options->set_status(qstr(m_description + "\n" + o.constant_text() +
                               "；已合并等价或等同于固定杀号的公式 " + std::to_string(o.merged) + " 个"));
    // The number of listed results is passed to chance_verdict for each row.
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
    m_results->resizeColumnsToContents();
    // Sizing to contents would fix the formula column's width, so it is set to stretch again.
    m_results->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

void formula_search_dialog::put(int row) {
    // Guards against a double click with no outcome, or a row that is not in the outcome.
    if (!m_outcome || row < 0 || row >= static_cast<int>(m_outcome->results.size())) return;
    const std::string formula = m_outcome->results[static_cast<std::size_t>(row)].formula;
    // Read before storing, so the status line names the slot the formula was put into.
    const int number = m_logic.current_number(m_target);
    const bool stored =
        run_command(this, m_services.io, [&] { return m_logic.put_formula(m_target, formula); });
    // Called whether or not the store succeeded, so the page redraws from whatever the logic now
    // holds.
    if (m_changed) m_changed();
    if (stored)
        m_options->set_status(
            QStringLiteral("已将 %1 放入第%2条公式，方案已保存。").arg(qstr(formula)).arg(number));
}

void formula_search_dialog::take_proposal(rebuild_proposal proposal, const std::string& description) {
    m_proposal = std::move(proposal);
    show_proposal();

    const QString status = qstr(description + "\n" + m_proposal->search.constant_text());
    // The search is over before the question is asked.
    m_options->set_status(status);
    // With no replacements there is nothing to save, so the user is only told the proposal's
    // description.
    if (m_proposal->replacements.empty()) {
        m_services.io.inform(this, qstr(m_proposal->description()));
        return;
    }
    if (!m_services.io.ask_yes_no(this, qstr(m_proposal->description()))) {
        m_options->set_status(status + QStringLiteral("\n方案未保存。"));
        return;
    }
    const bool saved =
        run_command(this, m_services.io, [&] { return m_logic.apply_rebuild(m_target, *m_proposal); });
    if (m_changed) m_changed();
    m_options->set_status(status +
                          (saved ? QStringLiteral("\n方案已保存。") : QStringLiteral("\n方案未保存。")));
}

void formula_search_dialog::show_proposal() {
    const rebuild_proposal& p = *m_proposal;
    // The old formulas' accuracy is measured over the search window's draws.
    const int draws = p.search.windows.search_draws();
    m_results->setRowCount(static_cast<int>(p.replacements.size()));
    for (int r = 0; r < m_results->rowCount(); ++r) {
        const formula_replacement& rep = p.replacements[static_cast<std::size_t>(r)];
        m_results->setItem(r, 0, result_cell(QString::number(rep.number), true));
        // An old formula that matches a constant kill gets that constant's text in brackets after
        // it.
        const std::string same =
            rep.old_constant ? "（" + same_as_constant_text(*rep.old_constant, p.search.recommends) + "）"
                             : std::string();
        m_results->setItem(r, 1, result_cell(qstr(rep.old_formula + same), false));
        m_results->setItem(r, 2, result_cell(qstr(accuracy_text(rep.old_correct, draws)) + "%", true));
        m_results->setItem(r, 3, result_cell(qstr(rep.replacement.formula), false));
        m_results->setItem(r, 4, result_cell(qstr(p.search.search_accuracy(rep.replacement)) + "%", true));
        m_results->setItem(r, 5, result_cell(qstr(p.search.check_accuracy(rep.replacement)) + "%", true));
        // Each verdict is computed with the number of proposed replacements as its count.
        m_results->setItem(
            r, 6, result_cell(qstr(chance_verdict(rep.replacement.p_value, m_results->rowCount())), false));
    }
    m_results->resizeColumnsToContents();
}

} // namespace ternivo::ui
