/*
 * Keeps one game's records in memory as a copy of what the ledger store holds, and re-reads them
 * after every write so that entries() matches the file. The store is opened lazily through
 * store(); reload and check return early while no ledger file exists, so reading never makes one,
 * and the file appears when add first inserts. Commands on an existing record call entry() first,
 * which throws for an unknown number or another game's record before anything is written. The free
 * functions turn the record dialog's text form into a bet_record and back, and read bet numbers
 * from pasted text or number files.
 */
#include "bet_ledger.h"

#include "filter/pasted_numbers.h"

#include "core/error.h"
#include "core/table_file.h"
#include "core/text_codec.h"
#include "core/text_values.h"

#include <algorithm>
#include <system_error>

namespace ternivo {

bet_ledger::bet_ledger(std::filesystem::path database_folder, ternivo::game g)
    : m_folder(std::move(database_folder)), m_game(g) {}

bool bet_ledger::has_file() const {
    std::error_code ec;
    return std::filesystem::exists(m_folder / path_from_utf8(ledger_file_name), ec);
}

// m_store is mutable so const members such as entry() can open it on first use.
ledger_store& bet_ledger::store() const {
    if (!m_store.is_open()) m_store.open(m_folder);
    return m_store;
}

void bet_ledger::set_game(ternivo::game g) {
    m_game = g;
    reload();
}

void bet_ledger::reload() {
    m_entries.clear();
    // Without this test, store() would open, and so make, a ledger file just to read no records
    // from it.
    if (!m_store.is_open() && !has_file()) return;
    m_entries = store().entries(m_game);
}

const ledger_entry& bet_ledger::entry(int id) const {
    const auto at = std::find_if(m_entries.begin(), m_entries.end(),
                                 [id](const ledger_entry& e) { return e.record.id == id; });
    if (at != m_entries.end()) return *at;
    // On a miss in this game's cached records, the store is asked for the number regardless of
    // game, so the error can say the record belongs to the other game rather than that it does not
    // exist.
    const ternivo::game other = m_game == ternivo::game::fc3d ? ternivo::game::pl3 : ternivo::game::fc3d;
    // The other game's records are never shown here; the message only says where this one belongs.
    std::optional<ledger_entry> elsewhere;
    if (m_store.is_open() || has_file()) elsewhere = store().entry(id);
    if (elsewhere && elsewhere->record.game == other)
        throw error("第 " + std::to_string(id) + " 号投注记录属于" + std::string(game_name(other)) +
                    "，请切换到" + std::string(game_name(other)) + "后再查看");
    throw error("没有第 " + std::to_string(id) + " 号投注记录");
}

int bet_ledger::add(bet_record record, std::span<const ledger_draw> draws,
                    std::span<const std::int32_t> other_game_qs) {
    // The order matters: the game is forced, from_qs defaults to the draw after the newest (newest
    // 150 gives 151), the time is stamped, and only then is the record judged and checked. An
    // empty stored list makes check_record compute every draw already in the table from from_qs
    // onward.
    record.game = m_game;
    if (record.from_qs == 0) record.from_qs = draw_after_newest(draws);
    if (record.made_at.empty()) record.made_at = local_time_text();
    refuse_unsettled_record(record, draws, other_game_qs);
    const std::vector<record_check> checks = check_record(record, draws, {});
    const int id = store().insert(record, checks);
    reload();
    return id;
}

void bet_ledger::change_bets(int id, bet_type type, std::vector<int> bets, int multiple, std::string note) {
    // Starts from the stored record, so from_qs, draws, stop_on_win, plan and source carry over
    // unchanged.
    bet_record changed = entry(id).record;
    changed.type = type;
    changed.bets = std::move(bets);
    changed.multiple = multiple;
    changed.note = std::move(note);
    // The draws were accepted with the record; only the bets and the multiple are judged again.
    refuse_unsettled_record(changed, {});
    store().change_bets(changed);
    reload();
}

void bet_ledger::refuse_started(int id) const {
    if (!entry(id).checks.empty()) throw error(started_record_message(id));
}

void bet_ledger::change_note(int id, std::string note) {
    // Called only for its throw: an unknown number or a record of the other game fails here before
    // the store is touched.
    entry(id);
    store().change_note(id, note);
    reload();
}

void bet_ledger::remove(int id) {
    entry(id);
    store().remove(id);
    reload();
}

int bet_ledger::check(std::span<const ledger_draw> draws, progress* meter) {
    // Same early return as reload: no file means nothing to check, and no file is made.
    if (!m_store.is_open() && !has_file()) return 0;
    const int changed = store().check(m_game, draws, meter);
    reload();
    return changed;
}

record_form form_of(const bet_record& draft) {
    record_form form;
    form.type = draft.type;
    form.numbers = bets_text(draft.bets);
    form.multiple = draft.multiple;
    form.draws = draft.draws;
    form.stop_on_win = draft.stop_on_win;
    if (draft.from_qs != 0) form.from = std::to_string(draft.from_qs);
    form.note = draft.note;
    form.plan = draft.plan;
    form.source = draft.source;
    return form;
}

bet_record record_of(const record_form& form) {
    bet_record r;
    r.type = form.type;
    r.bets = numbers_of_text(form.numbers);
    r.multiple = form.multiple;
    r.draws = form.draws;
    r.stop_on_win = form.stop_on_win;
    // A blank "from" leaves from_qs at 0, which add reads as the draw after the newest; a typed 0
    // is therefore refused rather than silently meaning the same.
    const std::string from = trim_blanks(form.from);
    if (!from.empty()) {
        const auto qs = parse_whole_number(from);
        if (!qs) throw error("起始期号“" + shortened(from) + "”不是整数");
        if (*qs == 0) throw error("起始期号 0 不是开奖期号");
        r.from_qs = *qs;
    }
    r.note = trim_blanks(form.note);
    r.plan = form.plan;
    r.source = form.source;
    return r;
}

std::vector<int> numbers_of_text(std::string_view text) {
    const pasted_numbers read = read_pasted_numbers(text);
    if (!read.unread.empty())
        throw error("“" + shortened(read.unread.front().text) +
                    "”不是号码：每个号码写三位数字（如 123 456），或用逗号分开三个数字（如 1,2,3）");
    if (read.numbers.empty()) throw error("没有读到号码");
    return read.numbers;
}

std::vector<int> numbers_of_file(const std::filesystem::path& path) {
    std::string text = read_file_bytes(path);
    // A number file may be GBK text with Chinese separators.
    if (!is_valid_utf8(text)) {
        // A failed conversion is ignored and the raw bytes are kept, so numbers_of_text still
        // reports the first text it cannot read as a number.
        try {
            text = gbk_to_utf8(text);
        } catch (const error&) {
        }
    }
    try {
        return numbers_of_text(text);
    } catch (const error& e) {
        // Prefixes the file's path to the text error so the message says which file held the bad
        // line.
        throw error("号码文件 " + utf8_of(path) + " 中" + e.what());
    }
}

std::vector<std::int32_t> other_game_draw_numbers(const std::filesystem::path& database_folder,
                                                  ternivo::game g) {
    const ternivo::game other = g == ternivo::game::fc3d ? ternivo::game::pl3 : ternivo::game::fc3d;
    const std::filesystem::path file = database_folder / path_from_utf8(game_table_file(other));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {};
    table_file table;
    std::vector<std::int32_t> numbers;
    // Rows with a reserved draw number are skipped; every other row's number is kept, in table
    // order.
    for (const draw_row& row : table.open(file, default_busy_timeout))
        if (!is_reserved_qs(row.qs())) numbers.push_back(row.qs());
    return numbers;
}

} // namespace ternivo
