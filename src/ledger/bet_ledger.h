#pragma once

#include "bet_record.h"
#include "ledger_store.h"
#include "ledger_summary.h"

#include "core/paths.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo {

/// The bet ledger (投注记录) of one game on one data root: the state and commands of its window
/// and of `ternivo-cli ledger`. It shows what the file holds and computes a check only when asked
/// to check (`check`, and a new record whose draws are already in the table); a data root without a
/// ledger gets its file with the first record.
class bet_ledger {
  public:
    bet_ledger(std::filesystem::path database_folder, ternivo::game g);

    ternivo::game game() const { return m_game; }
    /// Shows the records of `g` from now on.
    void set_game(ternivo::game g);
    /// Reads the game's records as the file holds them now.
    void reload();
    /// The game's records, by number.
    const std::vector<ledger_entry>& entries() const { return m_entries; }
    /// The game's record with this number; throws `error` when there is none, also when the number is
    /// a record of the other game.
    const ledger_entry& entry(int id) const;

    /// Stores a new record of the game, refused (`error`) when it could never be settled (see
    /// refuse_unsettled_record; `other_game_qs` names the other game's draws). It starts at the draw
    /// after the newest unless `from_qs` is set, and is checked at once against `draws` (the game's
    /// real draws, oldest first). Returns the record's number.
    int add(bet_record record, std::span<const ledger_draw> draws,
            std::span<const std::int32_t> other_game_qs = {});
    /// Replaces the bet type, bets, multiple and note of a record none of whose draws is checked yet.
    void change_bets(int id, bet_type type, std::vector<int> bets, int multiple, std::string note);
    /// Refuses (`error`) to change the bets of a record whose first draw is checked.
    void refuse_started(int id) const;
    void change_note(int id, std::string note);
    /// Deletes a record of the game (the window asks first).
    void remove(int id);
    /// Checks the game's records against its draws; returns how many records' checks changed.
    int check(std::span<const ledger_draw> draws, progress* meter = nullptr);

    /// The figures over all records, or over the checked draws within a period.
    ledger_totals totals(const prize_table& prizes, std::optional<draw_period> period = std::nullopt) const {
        return totals_of(m_entries, prizes, period);
    }

  private:
    bool has_file() const;
    /// The file, opened (and made) on first use.
    ledger_store& store() const;

    std::filesystem::path m_folder;
    ternivo::game m_game;
    std::vector<ledger_entry> m_entries;
    mutable ledger_store m_store;
};

/// A record as the record dialog holds it, typed by the user or filled from the filter's result.
struct record_form {
    bet_type type = bet_type::single;
    std::string numbers; ///< the bets as text: pasted, read from a file or the filter's result
    int multiple = 1;
    int draws = 1;
    bool stop_on_win = false;
    std::string from; ///< the first draw's number; empty for the draw after the newest
    std::string note;
    std::string plan;
    record_source source = record_source::pasted;
};

/// The form of a new record of `draft` (the filter's result, or nothing yet).
record_form form_of(const bet_record& draft);
/// The record the form describes; throws `error` for numbers that are no numbers and for a draw
/// number that is no whole number. Whether it can be settled is judged when it is added.
bet_record record_of(const record_form& form);

/// The numbers of a pasted text or number file (see read_pasted_numbers); throws `error` naming the
/// first line that is no number, and for a text without numbers.
std::vector<int> numbers_of_text(std::string_view text);
std::vector<int> numbers_of_file(const std::filesystem::path& path);

/// The draw numbers of the other game's table file in `database_folder`, when that file exists: a
/// record for one of them is refused with the game named. Its rows are only read.
std::vector<std::int32_t> other_game_draw_numbers(const std::filesystem::path& database_folder,
                                                  ternivo::game g);

} // namespace ternivo
