/*
 * Tests ledger_store, which keeps bet records and their checks in ledger.db inside a data folder.
 * The tests cover records coming back unchanged and split by game, a check writing only what
 * changed, numbers not reused after a delete, bets that lock once checked, and files that are no
 * ledger or come from a newer schema being refused and left untouched. On POSIX systems a forked
 * child is killed in the middle of a check, to show that the next open brings back the ledger as
 * it was before. The record helper fills every field so that the round-trip comparisons cover them
 * all.
 */
#include "ledger/ledger_store.h"

#include "core/error.h"
#include "core/text_codec.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace ternivo;
using ternivo::testing::temp_folder;

namespace {

constexpr std::int32_t first = 2020001;

std::vector<ledger_draw> draws_of(const std::vector<int>& numbers) {
    std::vector<ledger_draw> draws;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        draws.push_back({first + static_cast<std::int32_t>(i), numbers[i]});
    return draws;
}

// Sets every stored field to a value other than its default, so the equality checks after
// reopening cover each field.
bet_record record(game g, std::vector<int> bets, int draws) {
    bet_record r;
    r.game = g;
    r.type = bet_type::single;
    r.bets = std::move(bets);
    r.from_qs = first;
    r.draws = draws;
    r.multiple = 2;
    r.note = "备注";
    r.plan = "投注方式：单选投注\n和值：10 11";
    r.source = record_source::filter;
    r.made_at = "2026-03-01 20:15:00";
    return r;
}

} // namespace

// The first store closes at the end of its block, so the second store reads back what the file
// holds; insert returns the new record's number, 1 and then 2.
TEST(LedgerStore, RecordsAndTheirChecksComeBackAsStoredEachUnderItsGame) {
    temp_folder folder;
    const auto draws = draws_of({123, 456});
    bet_record three_d = record(game::fc3d, {123, 7}, 3);
    const bet_record pick_3 = record(game::pl3, {456}, 1);
    {
        ledger_store store;
        store.open(folder.path() / "database");
        three_d.id = store.insert(three_d, check_record(three_d, draws, {}));
        EXPECT_EQ(store.insert(pick_3, {}), 2);
    }
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "database" / "ledger.db"));
    ledger_store store;
    store.open(folder.path() / "database");
    const std::vector<ledger_entry> entries = store.entries(game::fc3d);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].record, three_d);
    // Checks stored with a record come back equal to a fresh check on the same draws.
    EXPECT_EQ(entries[0].checks, check_record(three_d, draws, {}));
    // Three draws bought and two checked: running.
    EXPECT_EQ(entries[0].state(), record_state::running);
    ASSERT_EQ(store.entries(game::pl3).size(), 1u);
    EXPECT_EQ(store.entries(game::pl3)[0].record.bets, std::vector<int>{456});
    EXPECT_EQ(store.entry(2)->record.game, game::pl3);
    // There is no record 3, so entry gives an empty result.
    EXPECT_FALSE(store.entry(3));
}

// check returns how many records it changed: both fc3d records on the first draw, none when the
// draws are the same again, and both on the added draw, which is a's second and last.
TEST(LedgerStore, ACheckWritesOnlyWhatChangedAndNumbersAreNeverGivenTwice) {
    temp_folder folder;
    ledger_store store;
    store.open(folder.path());
    const int a = store.insert(record(game::fc3d, {123}, 2), {});
    const int b = store.insert(record(game::fc3d, {456}, 5), {});
    store.insert(record(game::pl3, {789}, 5), {});
    EXPECT_EQ(store.check(game::fc3d, draws_of({123})), 2);
    EXPECT_EQ(store.check(game::fc3d, draws_of({123})), 0);
    EXPECT_EQ(store.check(game::fc3d, draws_of({123, 456})), 2);
    EXPECT_EQ(store.entries(game::pl3)[0].checks.size(), 0u) << "the other game's records are not checked";
    EXPECT_EQ(store.entry(a)->state(), record_state::done);
    EXPECT_EQ(store.entry(b)->checks.size(), 2u);

    // remove returns true only while the record exists.
    EXPECT_TRUE(store.remove(b));
    EXPECT_FALSE(store.remove(b));
    EXPECT_FALSE(store.entry(b));
    // With a = 1, b = 2 and the pl3 record at 3, the next number is 4 = b + 2, not the freed 2.
    EXPECT_EQ(store.insert(record(game::fc3d, {1}, 1), {}), b + 2);
}

// change_bets replaces the bets, multiple and note only while no draw of the record has been
// checked; after that it throws and the stored record stays as it was, though change_note still
// works.
TEST(LedgerStore, BetsAndMultipleChangeOnlyUntilTheFirstDrawIsChecked) {
    temp_folder folder;
    ledger_store store;
    store.open(folder.path());
    bet_record r = record(game::fc3d, {123}, 3);
    // Starting at 2020002 means the record gets its first check only from the second draw of the
    // later check.
    r.from_qs = first + 1;
    r.id = store.insert(r, {});
    r.bets = {321, 111};
    r.multiple = 5;
    r.note = "改过";
    store.change_bets(r);
    EXPECT_EQ(store.entry(r.id)->record, r);

    // Draw 2020002 is 321, the record's first check.
    store.check(game::fc3d, draws_of({0, 321}));
    bet_record again = r;
    again.multiple = 9;
    try {
        store.change_bets(again);
        ADD_FAILURE() << "changed after its first check";
    } catch (const error& e) {
        EXPECT_NE(std::string(e.what()).find("已经开始核对"), std::string::npos) << e.what();
    }
    EXPECT_EQ(store.entry(r.id)->record.multiple, 5);
    store.change_note(r.id, "新备注");
    EXPECT_EQ(store.entry(r.id)->record.note, "新备注");
}

// Text in ledger.db is refused with the store left closed and the file byte for byte the same; a
// directory in the file's place is refused as well.
TEST(LedgerStore, AFileThatIsNoLedgerIsRefusedAndLeftAlone) {
    temp_folder folder;
    const auto file = folder.path() / "ledger.db";
    { std::ofstream(file, std::ios::binary) << "not a ledger at all, just some text that is long enough"; }
    const std::string before = read_file_bytes(file);
    ledger_store store;
    try {
        store.open(folder.path());
        ADD_FAILURE() << "opened";
    } catch (const error& e) {
        EXPECT_NE(std::string(e.what()).find("不是有效的投注记录文件"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(store.is_open());
    EXPECT_EQ(read_file_bytes(file), before);

    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    EXPECT_THROW(store.open(folder.path()), error);
}

TEST(LedgerStore, ALedgerOfANewerVersionIsNotRead) {
    temp_folder folder;
    {
        ledger_store store;
        store.open(folder.path());
        store.insert(record(game::fc3d, {1}, 1), {});
    }
    const auto file = folder.path() / "ledger.db";
    std::string bytes = read_file_bytes(file);
    // What a later version would say of its file: the user version, the big-endian integer at offset
    // 60 of the file's header.
    bytes[63] = static_cast<char>(ledger_schema_version + 1);
    write_file_atomically(file, bytes);
    ledger_store store;
    try {
        store.open(folder.path());
        ADD_FAILURE() << "opened";
    } catch (const error& e) {
        EXPECT_NE(std::string(e.what()).find("较新版本"), std::string::npos) << e.what();
    }
    // Even the altered header must be left exactly as written.
    EXPECT_EQ(read_file_bytes(file), bytes);
}

TEST(LedgerStore, ADataRootWithoutALedgerGetsNoneFromAChange) {
    temp_folder folder;
    // No ledger.db in the folder: no record changes and no file is created.
    EXPECT_EQ(check_ledger_file(folder.path(), game::fc3d, draws_of({1, 2})), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "ledger.db"));
}

// fork() is POSIX.
#ifndef _WIN32
namespace {

/// A fresh folder on the memory file system where the system has one, else in the temp folder: the
/// kill test stores hundreds of records, each a transaction of its own, and flushing each to a disk
/// would take most of its time. A killed process leaves its files alike on both.
class scratch_folder {
  public:
    // The /dev/shm directory is named by process id so that concurrent test processes do not share
    // it; if it cannot be made, the temp folder is used.
    scratch_folder() {
        std::error_code ec;
        if (std::filesystem::is_directory("/dev/shm", ec)) {
            const std::filesystem::path base = "/dev/shm/ternivo-ledger-test-" + std::to_string(getpid());
            if (std::filesystem::create_directory(base, ec)) m_path = base;
        }
        if (m_path.empty()) m_path = m_fallback.path();
    }
    scratch_folder(const scratch_folder&) = delete;
    scratch_folder& operator=(const scratch_folder&) = delete;
    // Only the /dev/shm directory is removed here; the fallback is left to its temp_folder member.
    ~scratch_folder() {
        std::error_code ec;
        if (m_path != m_fallback.path()) std::filesystem::remove_all(m_path, ec);
    }
    const std::filesystem::path& path() const { return m_path; }

  private:
    temp_folder m_fallback;
    std::filesystem::path m_path;
};

/// Kills its own process once the ledger file has grown past `size` in the middle of a check.
class killing_progress final : public progress {
  public:
    killing_progress(std::filesystem::path file, std::uintmax_t size)
        : m_file(std::move(file)), m_size(size) {}
    void set_range(int, int) override {}
    // Called as the check works; once the file is larger than before the check, part of the check
    // has reached the file, and SIGKILL ends the process with no chance to finish or undo its
    // writes.
    void step() override {
        std::error_code ec;
        if (std::filesystem::file_size(m_file, ec) > m_size) raise(SIGKILL);
    }
    bool cancel_requested() override { return false; }

  private:
    std::filesystem::path m_file;
    std::uintmax_t m_size;
};

} // namespace

TEST(LedgerStore, ACheckKilledInTheMiddleLeavesTheLedgerAsItWas) {
    scratch_folder folder;
    const auto file = folder.path() / "ledger.db";
    auto journal = file;
    journal += "-journal";
    std::vector<int> numbers;
    for (int i = 0; i < 100; ++i)
        numbers.push_back((i * 379 + 17) % 1000);
    const auto draws = draws_of(numbers);
    std::vector<ledger_entry> before;
    {
        ledger_store store;
        store.open(folder.path());
        // Enough checked draws that the check must write some into the file before it ends.
        for (int i = 0; i < 800; ++i)
            store.insert(record(game::fc3d, {i % 1000, (i * 7) % 1000}, 100), {});
        // Ten draws are checked and stored before the child runs, so the ledger already holds
        // checks that the killed run must leave as they were.
        store.check(game::fc3d, std::span(draws).first(10));
        before = store.entries(game::fc3d);
    }
    // Bytes of the stored file, to show later that the child changed it.
    const std::string original = read_file_bytes(file);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child checks all 100 draws with the killing progress; _exit(3) is reached only if it was
    // never killed, which the parent then reports.
    if (child == 0) {
        ledger_store store;
        store.open(folder.path());
        killing_progress killer(file, original.size());
        store.check(game::fc3d, draws, &killer);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the check was not killed mid-way";
    // A journal left beside the file shows the write was cut off in the middle of its transaction.
    ASSERT_TRUE(std::filesystem::exists(journal));
    ASSERT_NE(read_file_bytes(file), original); // the file needs the journal to be whole again

    ledger_store reopened;
    // Opening restores the file from the journal: the entries equal those from before the child
    // ran and the journal is gone.
    reopened.open(folder.path());
    EXPECT_EQ(reopened.entries(game::fc3d), before);
    EXPECT_FALSE(std::filesystem::exists(journal));
    // The check runs whole the next time.
    EXPECT_EQ(reopened.check(game::fc3d, draws), 800);
    EXPECT_EQ(reopened.entries(game::fc3d)[799].checks.size(), 100u);
}
#endif
