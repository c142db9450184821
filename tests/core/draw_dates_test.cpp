#include "core/draw_row.h"
#include "core/draw_table.h"
#include "core/draw_text_file.h"
#include "core/error.h"

#include "support/table_fixture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace ternivo;
using namespace ternivo::testing;

namespace {

/// Runs statements on a table file through a connection of the test's own.
void run_sql(const std::filesystem::path& file, const std::string& statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &message);
    const std::string why = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << why;
}

/// The dates of the rows, as text.
std::vector<std::string> dates_of(const draw_table& table) {
    std::vector<std::string> dates;
    for (const draw_row& row : table.rows())
        dates.push_back(date_text(row.date));
    return dates;
}

} // namespace

TEST(DrawDates, DatesReadOnlyWhenTheyAreDaysOfTheCalendar) {
    const struct {
        const char* text;
        std::optional<draw_date> date;
    } cases[] = {
        {"2004-10-18", 20041018},     {"2004/1/8", 20040108},
        {"2026-06-13(六)", 20260613}, {"2025-07-29 21:15:00", 20250729},
        {"2024-02-29", 20240229},     {"2025-02-29", std::nullopt},
        {"2004-13-01", std::nullopt}, {"2004-10-18x", std::nullopt},
        {"2004-10/18", std::nullopt}, {"20041018", std::nullopt},
        {"", std::nullopt},           {"18-10-2004", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_date_text(c.text), c.date) << c.text;
    EXPECT_EQ(date_text(20041018), "2004-10-18");
    EXPECT_EQ(date_text(0), "");
}

// A table file made before dates were kept opens with every row, each without a date, and keeps
// the dates given from then on, across a reopening.
TEST(DrawDates, AnOldTableFileGainsTheDateColumnWithoutLosingARow) {
    temp_folder folder;
    const std::filesystem::path database = folder.path() / "database";
    std::filesystem::create_directories(database);
    const std::filesystem::path file = database / "3dbasedata.db";
    run_sql(file,
            "CREATE TABLE t_basedata (qs INTEGER PRIMARY KEY, hm INTEGER NOT NULL DEFAULT 0, "
            "bai INTEGER NOT NULL DEFAULT 0, shi INTEGER NOT NULL DEFAULT 0, ge INTEGER NOT NULL DEFAULT 0, "
            "bailwr INTEGER NOT NULL DEFAULT 0, shilwr INTEGER NOT NULL DEFAULT 0, "
            "gelwr INTEGER NOT NULL DEFAULT 0, hmyl INTEGER NOT NULL DEFAULT 0, "
            "hmyl_zf INTEGER NOT NULL DEFAULT 0, test INTEGER NOT NULL DEFAULT 0, "
            "testyl INTEGER NOT NULL DEFAULT 0, testyl_zf INTEGER NOT NULL DEFAULT 0, "
            "temp INTEGER NOT NULL DEFAULT 0);"
            "INSERT INTO t_basedata (qs, hm, bai, shi, ge) VALUES (2004001, 70, 0, 7, 0);"
            "INSERT INTO t_basedata (qs, hm, bai, shi, ge) VALUES (2004002, 557, 5, 5, 7);"
            "INSERT INTO t_basedata (qs, hm, bai, shi, ge) VALUES (2004003, 986, 9, 8, 6);");
    {
        draw_table table;
        table.open(database, "3dbasedata.db");
        ASSERT_EQ(table.row_count(), 3u);
        EXPECT_EQ(table.row(1).hm(), 557);
        EXPECT_EQ(table.row(2).ge(), 6);
        EXPECT_EQ(dates_of(table), (std::vector<std::string>{"", "", ""}));
        // An add import of a dated file dates the rows it holds with the same number, and adds the rest.
        const auto contents = read_draw_text("2004001 070 2004-10-18\n2004002 557 2004-10-19\n"
                                             "2004003 111 2004-10-20\n2004004 123 2004-10-21\n");
        EXPECT_EQ(import_draws(table, contents.entries, import_mode::add, {}), 1u);
        EXPECT_EQ(dates_of(table), (std::vector<std::string>{"2004-10-18", "2004-10-19", "", "2004-10-21"}));
    }
    draw_table again;
    again.open(database, "3dbasedata.db");
    ASSERT_EQ(again.row_count(), 4u);
    EXPECT_EQ(dates_of(again), (std::vector<std::string>{"2004-10-18", "2004-10-19", "", "2004-10-21"}));
    EXPECT_EQ(again.row(2).hm(), 986);
}

TEST(DrawDates, ImportsKeepTheDatesOfTheirFilesAndOfTheRowsTheyLeaveAlone) {
    table_fixture f;
    const auto dated = read_draw_text("2004001 070 2004-10-18\r\n2004002 557 2004-10-19\r\n2004003 986\r\n");
    EXPECT_TRUE(dated.dated);
    import_draws(f.table, dated.entries, import_mode::replace, {});
    EXPECT_EQ(dates_of(f.table), (std::vector<std::string>{"2004-10-18", "2004-10-19", ""}));

    // A header table's date column.
    const auto table_file =
        read_draw_text("期号,开奖号码,开奖日期\n2004004,1 2 3,2004/10/21\n2004005,456,\n");
    EXPECT_EQ(table_file.format.date_field, 2);
    import_draws(f.table, table_file.entries, import_mode::add, {});
    EXPECT_EQ(dates_of(f.table),
              (std::vector<std::string>{"2004-10-18", "2004-10-19", "", "2004-10-21", ""}));

    // Replacing by a file without dates: the draws it leaves as they were keep their dates; a draw
    // with another number is another draw.
    const auto plain = read_draw_text("2004001 070\n2004002 558\n2004004 123\n");
    EXPECT_FALSE(plain.dated);
    import_draws(f.table, plain.entries, import_mode::replace, {});
    EXPECT_EQ(dates_of(f.table), (std::vector<std::string>{"2004-10-18", "", "2004-10-21"}));

    // The export writes the dates it knows, and reads back the same.
    EXPECT_EQ(format_draw_text(f.table),
              "2004001 070 2004-10-18\r\n2004002 558\r\n2004004 123 2004-10-21\r\n");
}

TEST(DrawDates, ADateThatIsNoDayStopsTheImportNamingTheLine) {
    for (const char* text : {"2004001 070 2004-02-30\n", "期号,开奖号码,日期\n2004001,070,明天\n"}) {
        try {
            read_draw_text(text);
            ADD_FAILURE() << text;
        } catch (const error& e) {
            EXPECT_NE(std::string(e.what()).find("行的开奖日期"), std::string::npos) << e.what();
        }
    }
    // Other words after the number are ignored, as ever.
    EXPECT_EQ(read_draw_text("2004001 070 note\n").entries.at(0).date, 0);
}
