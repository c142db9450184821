/*
 * Runs 优化当前方案 for one search tab. start prepares the job on the program's thread and hands the
 * work to the options bar's task. The work builds a history from a snapshot of the draws, runs
 * run_rebuild_job and describes the windows. When the task succeeds, take_proposal stores the
 * proposal, fills the table and asks whether to save; a failure goes to show_search_failure. Only
 * a yes reaches apply_rebuild. m_proposal keeps the last proposal until the next run replaces it.
 */
#include "scheme_rebuild_window.h"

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

scheme_rebuild_window::scheme_rebuild_window(ui_services& services, kill_recommender& logic,
                                             search_tab target, std::function<void()> scheme_changed,
                                             QWidget* parent)
    : QDialog(parent), m_services(services), m_logic(logic), m_target(target),
      m_scheme_changed(std::move(scheme_changed)) {
    setObjectName("Tf_yhfa");
    setWindowTitle(QStringLiteral("优化当前方案 - ") + qstr(logic.search_caption(target)));
    m_options = new search_options_bar(this);
    // Seven columns, matching the seven headers and the seven columns show_proposal fills.
    m_replacements = new QTableWidget(0, 7, this);
    m_replacements->setObjectName("sg_yhfa");
    m_replacements->setHorizontalHeaderLabels({QStringLiteral("公式序号"), QStringLiteral("原公式"),
                                               QStringLiteral("原搜索窗口正确率"), QStringLiteral("替换为"),
                                               QStringLiteral("搜索窗口正确率"),
                                               QStringLiteral("检验窗口正确率"), QStringLiteral("检验结论")});
    m_replacements->verticalHeader()->setVisible(false);
    auto* hint =
        new QLabel(QStringLiteral("只替换当前方案所用公式中搜索窗口正确率低于基准（随机基准与固定杀号基准"
                                  "中较高者）的公式，替换公式须高于该基准，且与方案中的公式杀号不同；"
                                  "确认后才保存方案。"),
                   this);
    hint->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_options);
    layout->addWidget(m_replacements, 1);
    layout->addWidget(hint);
    resize(900, 480);

    // A click on the bar's start button reruns start; open_search_window also calls it once right
    // after showing.
    connect(m_options->start_button(), &QPushButton::clicked, this, &scheme_rebuild_window::start);
}

namespace {

/// What the worker of 优化当前方案 hands back: the proposal and the line on the search's windows.
struct found_proposal {
    rebuild_proposal proposal;
    std::string description;
};

} // namespace

void scheme_rebuild_window::start() {
    const std::optional<search_job> job =
        prepare_kind_search(this, m_services, m_logic, m_target, *m_options);
    // An empty job means the request was refused and its box already shown.
    if (!job) return;
    m_options->task().start<found_proposal>(
        [job = *job, draws = m_services.session.snapshot()](progress& bar) {
            const history table(draws);
            found_proposal found;
            found.proposal = run_rebuild_job(table, job, &bar);
            found.description = describe_search(table, found.proposal.search);
            return found;
        },
        [this](found_proposal found) { take_proposal(std::move(found.proposal), found.description); },
        [this](std::exception_ptr failure) { show_search_failure(this, m_services, *m_options, failure); });
}

void scheme_rebuild_window::take_proposal(rebuild_proposal proposal, const std::string& description) {
    m_proposal = std::move(proposal);
    show_proposal();

    // Kept whole so the later lines about saving can be appended to it.
    const QString status = qstr(description + "\n" + m_proposal->search.constant_text());
    // The search is over before the question is asked.
    m_options->set_status(status);
    // With no replacement there is nothing to save: the description is only shown, and
    // m_scheme_changed is not called.
    if (m_proposal->replacements.empty()) {
        m_services.io.inform(this, qstr(m_proposal->description()));
        return;
    }
    if (!m_services.io.ask_yes_no(this, qstr(m_proposal->description()))) {
        m_options->set_status(status + QStringLiteral("\n方案未保存。"));
        return;
    }
    // `saved` is what run_command reports for the apply, and it picks the last status line.
    const bool saved =
        run_command(this, m_services.io, [&] { return m_logic.apply_rebuild(m_target, *m_proposal); });
    // Called after every confirmed apply, whether the save went through or not.
    if (m_scheme_changed) m_scheme_changed();
    m_options->set_status(status +
                          (saved ? QStringLiteral("\n方案已保存。") : QStringLiteral("\n方案未保存。")));
}

void scheme_rebuild_window::show_proposal() {
    const rebuild_proposal& p = *m_proposal;
    // The search window's draw count is the denominator of the old formula's accuracy; the
    // replacement's accuracies come from the search itself.
    const int draws = p.search.windows.search_draws();
    m_replacements->setRowCount(static_cast<int>(p.replacements.size()));
    for (int r = 0; r < m_replacements->rowCount(); ++r) {
        const formula_replacement& rep = p.replacements[static_cast<std::size_t>(r)];
        m_replacements->setItem(r, 0, result_cell(QString::number(rep.number), true));
        // The same-as-constant note appears only when the old formula carries an old_constant, in
        // full-width parentheses after its text.
        const std::string same =
            rep.old_constant ? "（" + same_as_constant_text(*rep.old_constant, p.search.recommends) + "）"
                             : std::string();
        m_replacements->setItem(r, 1, result_cell(qstr(rep.old_formula + same), false));
        m_replacements->setItem(r, 2, result_cell(qstr(accuracy_text(rep.old_correct, draws)) + "%", true));
        m_replacements->setItem(r, 3, result_cell(qstr(rep.replacement.formula), false));
        m_replacements->setItem(r, 4,
                                result_cell(qstr(p.search.search_accuracy(rep.replacement)) + "%", true));
        m_replacements->setItem(r, 5,
                                result_cell(qstr(p.search.check_accuracy(rep.replacement)) + "%", true));
        // The verdict gets the replacement's p_value together with the number of rows listed.
        m_replacements->setItem(
            r, 6,
            result_cell(qstr(chance_verdict(rep.replacement.p_value, m_replacements->rowCount())), false));
    }
    // Columns fit their contents after every fill, since formula texts differ in length from run
    // to run.
    m_replacements->resizeColumnsToContents();
}

} // namespace ternivo::ui
