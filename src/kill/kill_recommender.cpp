/*
 * Holds the state of every kill tab and of the base-set tab, and turns the window's commands into
 * edits, file saves and back-test runs. Each tab keeps a scheme, a formula count and number, a
 * start draw, an edit text and its last grid. Most choose_* and confirm_* commands update that
 * state and then rerun the tab's back-test, returning the grid's formula failure if there is one.
 * Scheme edits go through a copy that is saved to disk before it replaces the table in memory.
 * Search and rebuild work is packed into job values that carry their own copies of the formulas
 * and the custom indicator.
 */
#include "kill_recommender.h"

#include "core/error.h"
#include "core/text_values.h"

namespace ternivo {

namespace {

command_message failure_of(const kill_grid& grid) {
    if (grid.failure().empty()) return std::nullopt;
    return grid.failure();
}

// With no draws the start box is empty; otherwise it shows the draw at the default start position.
std::string start_text(const std::vector<std::int32_t>& draws) {
    if (draws.empty()) return {};
    return std::to_string(draws[default_start_position(draws.size())]);
}

} // namespace

// Requires the parsed number to lie in 1..high; for example, with high 30 both 0 and 31 throw, and
// the message quotes the trimmed text.
int box_number(std::string_view text, std::string_view box, int high) {
    const std::int32_t n = whole_number_or_throw(text, box);
    if (n < 1 || n > high)
        throw error(std::string(box) + "应为1～" + std::to_string(high) + "之间的整数，“" +
                    trim_blanks(text) + "”不在其中");
    return n;
}

// Each kind starts with its default formula count and a scheme table built for its formulas per
// scheme; the base-set tab starts at 50.
kill_recommender::kill_recommender(const history& table) : m_table(table) {
    for (const kill_kind_info& k : kill_kinds()) {
        state(k.kind).count = k.default_count;
        m_schemes[index(k.kind)] = scheme_table(k.formula_count);
    }
    m_base.count = 50;
    m_base.memo = base_set_memo_hint;
}

const scheme_table& kill_recommender::schemes(kill_kind kind) const {
    // Without a loaded custom kill, selfsh reads the table built in the constructor instead of
    // throwing.
    if (kind == kill_kind::selfsh && m_custom) return m_custom->schemes;
    return m_schemes[index(kind)];
}

scheme_table& kill_recommender::scheme_of(kill_kind kind) {
    // Editing or running selfsh needs the loaded custom kill, so this throws when none is loaded,
    // unlike schemes().
    if (kind == kill_kind::selfsh) {
        if (!m_custom) throw error("请先载入自定义杀号");
        return m_custom->schemes;
    }
    return m_schemes[index(kind)];
}

void kill_recommender::show_formula(kill_kind kind) {
    kill_tab_state& t = state(kind);
    t.edit = schemes(kind).formula(t.scheme, t.number);
}

command_message kill_recommender::show(const std::filesystem::path& save_folder, game g) {
    m_files.locate(save_folder, g);
    std::string failures;
    scheme_files& f = m_files;
    // A scheme file that fails to load keeps the previous table and only adds its message; the tab
    // is still reset to formula 1.
    for (const kill_kind kind : scheme_file_kinds) {
        try {
            m_schemes[index(kind)] = f.load_scheme_table(kind);
        } catch (const error& e) {
            failures += std::string(e.what()) + "\n";
        }
        state(kind).number = 1;
        show_formula(kind);
    }
    try {
        f.load_base_set_table(m_base_sets);
    } catch (const error& e) {
        failures += std::string(e.what()) + "\n";
    }
    m_base.number = 1;
    show_base_formula();

    // Every tab, including one whose start was already set, gets the default start of the reloaded
    // table.
    m_draws = ternivo::start_draws(m_table);
    const std::string start = start_text(m_draws);
    for (kill_tab_state& t : m_tabs)
        t.start = start;
    m_base.start = start;
    if (const auto note = f.take_unsaved_note()) failures += *note + "\n";
    if (failures.empty()) return std::nullopt;
    // Drops the trailing newline so the lines join into one message.
    failures.pop_back();
    return failures;
}

// Resets every tab to an empty 13 × 14 grid and its hint, leaving counts, schemes and starts as
// they are.
void kill_recommender::drop_results() {
    for (kill_tab_state& t : m_tabs) {
        t.grid = kill_grid();
        t.memo = memo_hint;
        t.ran = false;
    }
    m_base.grid = kill_grid();
    m_base.memo = base_set_memo_hint;
    m_base.ran = false;
}

command_message kill_recommender::choose_count(kill_kind kind, std::string_view text) {
    kill_tab_state& t = state(kind);
    t.count = box_number(text, "使用公式个数", info(kind).formula_count);
    // The old formula number may exceed the new count, so it restarts at 1.
    t.number = 1;
    show_formula(kind);
    return run(kind);
}

void kill_recommender::choose_number(kill_kind kind, std::string_view text) {
    kill_tab_state& t = state(kind);
    // Only the shown formula changes; no back-test is run.
    t.number = box_number(text, "公式序号", t.count);
    show_formula(kind);
}

command_message kill_recommender::choose_scheme(kill_kind kind, int scheme) {
    kill_tab_state& t = state(kind);
    if (scheme < 1 || scheme > scheme_count) throw error("方案序号应为1～20之间的整数");
    t.scheme = scheme;
    show_formula(kind);
    return run(kind);
}

command_message kill_recommender::choose_start(kill_kind kind, std::string_view text) {
    // Stored as typed and handed unparsed to the back-test.
    state(kind).start = std::string(text);
    return run(kind);
}

command_message kill_recommender::confirm_edit(kill_kind kind) {
    const kill_tab_state& t = state(kind);
    // The edit goes into a copy, so a save that throws leaves the scheme table unchanged.
    scheme_table edited = scheme_of(kind);
    edited.set_formula(t.scheme, t.number, t.edit);
    store(kind, std::move(edited));
    return run(kind);
}

void kill_recommender::store(kill_kind kind, scheme_table edited) {
    // For selfsh this reference is m_custom->schemes, so the final assignment also updates the
    // loaded custom kill; its file is written from a copy first.
    scheme_table& table = scheme_of(kind);
    if (kind == kill_kind::selfsh) {
        custom_kill changed = *m_custom;
        changed.schemes = edited;
        save_custom_kill(m_files.file(m_custom_file), changed);
    } else {
        m_files.save_scheme_table(kind, edited);
    }
    // Reached only after the save returned without throwing.
    table = std::move(edited);
}

command_message kill_recommender::run(kill_kind kind) {
    kill_tab_state& t = state(kind);
    const std::vector<std::string> formulas = scheme_of(kind).formulas(t.scheme, t.count);
    // For selfsh, scheme_of above has already thrown when no custom kill is loaded, so m_custom is
    // set here.
    t.grid = kind == kill_kind::selfsh ? run_custom_backtest(m_table, m_custom->indicator, formulas, t.start)
                                       : run_backtest(m_table, kind, formulas, t.start);
    t.ran = true;
    return failure_of(t.grid);
}

void kill_recommender::click_row(kill_kind kind, int row) {
    kill_tab_state& t = state(kind);
    // A row that gives no list leaves the memo as it was.
    if (const auto line = show_row_list(t.grid, kind, row)) t.memo = *line;
}

kill_condition kill_recommender::export_condition(kill_kind kind) const {
    // The custom indicator is passed only when one is loaded; export_kills rejects selfsh without
    // it.
    return export_kills(tab(kind).grid, kind, m_custom ? &m_custom->indicator : nullptr);
}

// --- formula search

search_request kill_recommender::search_request_of(search_tab target, int check_draws,
                                                   search_space_size space) const {
    search_request request;
    request.check_draws = check_draws;
    request.space = space;
    // An empty target stands for the base-set tab, which is searched in the current style.
    if (!target) {
        request.base = m_style;
        return request;
    }
    request.kind = *target;
    if (*target == kill_kind::selfsh) {
        if (!m_custom) throw error("请先载入自定义杀号");
        request.custom = &m_custom->indicator;
    }
    return request;
}

search_job kill_recommender::search_job_of(search_tab target, int check_draws,
                                           search_space_size space) const {
    search_job job;
    job.request = search_request_of(target, check_draws, space);
    // The job gets its own copy of the custom indicator and drops the pointer into m_custom;
    // request_of points back at that copy.
    if (job.request.custom) job.custom = *job.request.custom;
    job.request.custom = nullptr;
    if (target) {
        const kill_tab_state& t = tab(*target);
        const scheme_table& schemes = this->schemes(*target);
        job.formulas = schemes.formulas(t.scheme, t.count);
        // formulas are the ones in use, while used holds every formula of the scheme.
        job.used = schemes.formulas(t.scheme, schemes.formulas_per_scheme());
        job.scheme = t.scheme;
    } else {
        job.formulas = m_base_sets.formulas(m_base.scheme, m_style, base_formula_count());
        job.used = m_base_sets.formulas(m_base.scheme, m_style, info(m_style).size);
        job.scheme = m_base.scheme;
    }
    return job;
}

search_request request_of(const search_job& job) {
    search_request request = job.request;
    // The pointer goes into job, so the request is valid only while job lives.
    request.custom = job.custom ? &*job.custom : nullptr;
    return request;
}

search_outcome run_search_job(const history& table, const search_job& job, progress* bar) {
    return search_formulas(table, request_of(job), bar);
}

rebuild_proposal run_rebuild_job(const history& table, const search_job& job, progress* bar) {
    rebuild_proposal proposal = propose_rebuild(table, request_of(job), job.formulas, job.used, bar);
    // Recording the scheme lets apply_rebuild check that the proposal still matches the tab.
    proposal.scheme = job.scheme;
    return proposal;
}

kill_grid run_base_job(const history& table, const base_run_job& job, progress* bar) {
    return run_base_set_backtest(table, job.style, job.formulas, job.start, bar);
}

std::string kill_recommender::search_caption(search_tab target) const {
    // Base-set searches are captioned with the current style's text.
    return target ? std::string(info(*target).caption)
                  : "大底推荐（" + std::string(info(m_style).text) + "）";
}

search_outcome kill_recommender::search(search_tab target, int check_draws, search_space_size space,
                                        progress* bar) {
    return run_search_job(m_table, search_job_of(target, check_draws, space), bar);
}

command_message kill_recommender::put_formula(search_tab target, std::string formula) {
    // A found formula overwrites the tab's current formula number, then is saved and rerun like an
    // edit confirmed by hand.
    if (!target) {
        m_base.edit = std::move(formula);
        return confirm_base_edit(nullptr);
    }
    state(*target).edit = std::move(formula);
    return confirm_edit(*target);
}

rebuild_proposal kill_recommender::propose_rebuild(search_tab target, int check_draws,
                                                   search_space_size space, progress* bar) {
    return run_rebuild_job(m_table, search_job_of(target, check_draws, space), bar);
}

command_message kill_recommender::apply_rebuild(search_tab target, const rebuild_proposal& proposal) {
    if (!target) {
        base_set_table edited = m_base_sets;
        for (const formula_replacement& r : proposal.replacements) {
            // Every replacement must still find its old formula at the same number, in the same
            // scheme and within the count; otherwise the copy is dropped and nothing is saved.
            if (proposal.scheme != m_base.scheme || r.number > base_formula_count() ||
                edited.formula(proposal.scheme, m_style, r.number) != r.old_formula)
                throw error("当前方案已改动，请重新优化");
            edited.set_formula(proposal.scheme, m_style, r.number, r.replacement.formula);
        }
        // Saved before the table in memory is replaced, as in store().
        m_files.save_base_set_table(edited);
        m_base_sets = std::move(edited);
        show_base_formula();
        return run_base(nullptr);
    }
    const kill_kind kind = *target;
    const kill_tab_state& t = state(kind);
    scheme_table edited = scheme_of(kind);
    for (const formula_replacement& r : proposal.replacements) {
        if (proposal.scheme != t.scheme || r.number > t.count ||
            edited.formula(proposal.scheme, r.number) != r.old_formula)
            throw error("当前方案已改动，请重新优化");
        edited.set_formula(proposal.scheme, r.number, r.replacement.formula);
    }
    store(kind, std::move(edited));
    show_formula(kind);
    return run(kind);
}

// --- base sets

void kill_recommender::show_base_formula() {
    m_base.edit = m_base_sets.formula(m_base.scheme, m_style, m_base.number);
}

int kill_recommender::base_formula_count() const {
    // A count larger than the style's formula total is cut to that total.
    return std::min(m_base.count, info(m_style).size);
}

command_message kill_recommender::choose_style(base_style style, progress* bar) {
    select_style(style);
    return run_base(bar);
}

command_message kill_recommender::choose_base_count(std::string_view text, progress* bar) {
    select_base_count(text);
    return run_base(bar);
}

void kill_recommender::select_style(base_style style) {
    m_style = style;
    m_base.number = 1;
    show_base_formula();
}

void kill_recommender::select_base_count(std::string_view text) {
    // The box allows up to the single style's size, which base_formula_count then limits for each
    // style.
    m_base.count = box_number(text, "使用公式个数", info(base_style::single).size);
    m_base.number = 1;
    show_base_formula();
}

void kill_recommender::choose_base_number(std::string_view text) {
    m_base.number = box_number(text, "公式序号", base_formula_count());
    show_base_formula();
}

void kill_recommender::choose_base_scheme(int scheme) {
    if (scheme < 1 || scheme > scheme_count) throw error("方案序号应为1～20之间的整数");
    // Only the scheme number changes; neither the shown formula nor the grid is refreshed here.
    m_base.scheme = scheme;
}

command_message kill_recommender::confirm_base_edit(progress* bar) {
    store_base_edit();
    return run_base(bar);
}

void kill_recommender::store_base_edit() {
    base_set_table edited = m_base_sets;
    edited.set_formula(m_base.scheme, m_style, m_base.number, m_base.edit);
    m_files.save_base_set_table(edited);
    m_base_sets = std::move(edited);
}

base_run_job kill_recommender::base_run() const {
    // A snapshot of the style, formulas and start that run_base_job uses without reading the
    // recommender.
    return {m_style, m_base_sets.formulas(m_base.scheme, m_style, base_formula_count()), m_base.start};
}

command_message kill_recommender::run_base(progress* bar) {
    return take_base_grid(run_base_job(m_table, base_run(), bar));
}

command_message kill_recommender::take_base_grid(kill_grid grid) {
    m_base.grid = std::move(grid);
    // The base tab is marked as run even when the grid carries a formula failure.
    m_base.ran = true;
    return failure_of(m_base.grid);
}

void kill_recommender::click_base_row(int row) {
    if (const auto line = list_base_set(m_base.grid, row)) m_base.memo = *line;
}

// --- custom kill

command_message kill_recommender::load_custom(const std::filesystem::path& file) {
    custom_kill loaded = load_custom_kill(m_files.file(file));
    // Loading throws before any state changes, so a bad file keeps the previous custom kill.
    m_custom = std::move(loaded);
    m_custom_file = file;
    kill_tab_state& t = state(kill_kind::selfsh);
    t.number = 1;
    show_formula(kill_kind::selfsh);
    // A start chosen before is kept; only an empty box gets the default.
    if (t.start.empty()) t.start = start_text(ternivo::start_draws(m_table));
    return run(kill_kind::selfsh);
}

command_message kill_recommender::create_custom(const custom_kill_settings& settings,
                                                const std::filesystem::path& file) {
    // Builds and writes the new file, then loads it back, which also runs the selfsh back-test.
    const custom_kill made = new_custom_kill(settings);
    write_new_custom_kill(file, made);
    return load_custom(file);
}

} // namespace ternivo
