/*
 * Tests the loading and saving of kill-scheme formula tables and the base-set table in a save
 * folder, as GBK text with CR LF after every line. Loading a missing file writes the defaults and
 * returns them, while loading an existing file leaves its bytes alone. A short file is padded with
 * empty formulas, extra lines are ignored on load, and a save writes the whole table. A
 * scheme_files made for game::pl3 reads and writes its own tc_-prefixed files. Saving a file whose
 * last load failed throws and leaves the file untouched.
 */
#include "kill/scheme_files.h"

#include "core/error.h"
#include "core/text_codec.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace ternivo;
using ternivo::testing::temp_folder;

namespace {

// Reads the raw bytes, so that line ends can be counted and compared exactly.
std::string bytes_of(const std::filesystem::path& p) {
    return read_file_bytes(p);
}

// Binary, so CR and LF are written as given. It makes no folders, so each test creates save first.
void write_bytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

} // namespace

TEST(SchemeFiles, MissingFilesGetTheDefaults) {
    temp_folder folder;
    const auto save = folder / "save";
    scheme_files files(save, game::fc3d);
    struct {
        kill_kind kind;
        const char* name;
        std::size_t lines;
        std::size_t sample_line; // 1-based
        const char* sample;
    } cases[] = {
        {kill_kind::bwsh, "bwsh.txt", 600, 1, "[-1]bai"},
        {kill_kind::bwsh, "bwsh.txt", 600, 31, "[-1]bai"},
        {kill_kind::swsh, "swsh.txt", 600, 30, "[-30]shi"},
        {kill_kind::gwsh, "gwsh.txt", 600, 2, "[-2]ge"},
        {kill_kind::hwsh, "hwsh.txt", 600, 3, "[-3]bai"},
        {kill_kind::kdsh, "kdsh.txt", 600, 600, "[-30]bai"},
        {kill_kind::bdwsh, "bdwsh.txt", 600, 5, "[-5]bai"},
        {kill_kind::l012, "012sh.txt", 1200, 60, "[-60]bai"},
        {kill_kind::dzx, "dzxsh.txt", 1200, 61, "[-1]bai"},
        {kill_kind::fgz, "fgzsh.txt", 1200, 7, "[-7]bai"},
        {kill_kind::lgc, "lgcsh.txt", 1200, 8, "[-8]bai"},
        {kill_kind::lwr, "lwrsh.txt", 1200, 9, "[-9]bai"},
        {kill_kind::zxem, "zxemsh.txt", 2000, 100, "[-100]bai"},
    };
    for (const auto& c : cases) {
        const scheme_table table = files.load_scheme_table(c.kind);
        const auto path = save / c.name;
        ASSERT_TRUE(std::filesystem::exists(path)) << c.name;
        const std::string bytes = bytes_of(path);
        // There are as many LFs and as many CRs as lines, as CR LF after every line, the last
        // included, would give.
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), static_cast<long>(c.lines)) << c.name;
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), static_cast<long>(c.lines)) << c.name;
        EXPECT_EQ(split_lines(bytes)[c.sample_line - 1], c.sample) << c.name;
        EXPECT_EQ(table, default_scheme_table(c.kind)) << c.name;
        // A second load reads the file back unchanged.
        EXPECT_EQ(files.load_scheme_table(c.kind), table) << c.name;
        // The second load leaves the file's bytes exactly as the first load wrote them.
        EXPECT_EQ(bytes_of(path), bytes) << c.name;
    }

    base_set_table sets;
    files.load_base_set_table(sets);
    const std::vector<std::string> lines = split_lines(bytes_of(save / "dd.txt"));
    ASSERT_EQ(lines.size(), 20u * 1430u);
    EXPECT_EQ(lines[0], "([-3]ge*100)+([-5]shi*10)+([-7]bai)");
    EXPECT_EQ(lines[999], "([-1002]ge*100)+([-1004]shi*10)+([-1006]bai)");
    EXPECT_EQ(lines[1000], "(([-3]zdm*100)+([-5]zjm*10)+([-7]zxm))%120+1");
    EXPECT_EQ(lines[1120], "(([-4]zdm*100)+([-7]zjm*10)+([-10]zxm))%90+1");
    EXPECT_EQ(lines[1210], "(([-5]zdm*100)+([-8]zjm*10)+([-11]zxm))%220+1");
    EXPECT_EQ(lines[1429], "(([-224]zdm*100)+([-227]zjm*10)+([-230]zxm))%220+1");
    // Block 2 starts with the same defaults as block 1.
    EXPECT_EQ(lines[1430], lines[0]);
    EXPECT_EQ(sets, default_base_set_table());
    // group3 is the 90-line run, so formula 90 of scheme 20 has offsets 4+89, 7+89 and 10+89.
    EXPECT_EQ(sets.formula(20, base_style::group3, 90), "(([-93]zdm*100)+([-96]zjm*10)+([-99]zxm))%90+1");
}

TEST(SchemeFiles, Pick3UsesItsOwnFiles) {
    temp_folder folder;
    scheme_files fc3d(folder / "save", game::fc3d);
    // Both objects share one save folder, so any clash of file names would show here.
    scheme_files pl3(folder / "save", game::pl3);
    scheme_table edited = fc3d.load_scheme_table(kill_kind::bwsh);
    edited.set_formula(1, 1, "hz%10");
    fc3d.save_scheme_table(kill_kind::bwsh, edited);
    const std::string fc3d_bytes = bytes_of(folder / "save" / "bwsh.txt");
    // The pl3 load ignores the edited bwsh.txt and writes its own defaults to tc_bwsh.txt.
    EXPECT_EQ(pl3.load_scheme_table(kill_kind::bwsh), default_scheme_table(kill_kind::bwsh));
    EXPECT_TRUE(std::filesystem::exists(folder / "save" / "tc_bwsh.txt"));
    base_set_table sets;
    pl3.load_base_set_table(sets);
    EXPECT_TRUE(std::filesystem::exists(folder / "save" / "tc_dd.txt"));
    // Loading the pl3 base set makes only tc_dd.txt.
    EXPECT_FALSE(std::filesystem::exists(folder / "save" / "dd.txt"));
    EXPECT_EQ(bytes_of(folder / "save" / "bwsh.txt"), fc3d_bytes);
}

TEST(SchemeFiles, EditingAFormulaRewritesItsLine) {
    temp_folder folder;
    scheme_files files(folder / "save", game::fc3d);
    scheme_table table = files.load_scheme_table(kill_kind::swsh);
    table.set_formula(3, 7, "(shi+5)%10");
    files.save_scheme_table(kill_kind::swsh, table);
    const std::vector<std::string> lines = split_lines(bytes_of(folder / "save" / "swsh.txt"));
    ASSERT_EQ(lines.size(), 600u);
    // Scheme 3's formula 7, with 30 formulas per scheme, sits at index (3−1)·30+7−1 = 66, the 67th
    // line. Its neighbour keeps its default.
    EXPECT_EQ(lines[2 * 30 + 7 - 1], "(shi+5)%10");
    EXPECT_EQ(lines[2 * 30 + 6 - 1], "[-6]shi");
    EXPECT_EQ(files.load_scheme_table(kill_kind::swsh), table);
}

TEST(SchemeFiles, ChineseTextIsGbkWithCrLf) {
    temp_folder folder;
    scheme_files files(folder / "save", game::fc3d);
    scheme_table table = files.load_scheme_table(kill_kind::dzx);
    table.set_formula(1, 1, "百位");
    files.save_scheme_table(kill_kind::dzx, table);
    // Each of the two characters takes two GBK bytes, so the first six bytes are those four
    // followed by CR LF.
    EXPECT_EQ(bytes_of(folder / "save" / "dzxsh.txt").substr(0, 6), "\xB0\xD9\xCE\xBB\r\n");
    EXPECT_EQ(files.load_scheme_table(kill_kind::dzx).formula(1, 1), "百位");
}

TEST(SchemeFiles, AShortFileIsPaddedAndSavedWhole) {
    temp_folder folder;
    std::filesystem::create_directories(folder / "save");
    // The file has three lines and the second is blank. It stays an empty formula, and formulas
    // past the end of the file also read as empty, not as defaults.
    write_bytes(folder / "save" / "gwsh.txt", "ge\r\n\r\n[-3]ge\r\n");
    scheme_files files(folder / "save", game::fc3d);
    scheme_table table = files.load_scheme_table(kill_kind::gwsh);
    EXPECT_EQ(table.formula(1, 1), "ge");
    EXPECT_EQ(table.formula(1, 2), "");
    EXPECT_EQ(table.formula(1, 3), "[-3]ge");
    EXPECT_EQ(table.formula(1, 4), "");
    EXPECT_EQ(table.formula(20, 30), "");
    files.save_scheme_table(kill_kind::gwsh, table);
    // The save writes all 600 lines, not only the three that were read.
    EXPECT_EQ(split_lines(bytes_of(folder / "save" / "gwsh.txt")).size(), 600u);

    // Extra lines are ignored; lines are taken as they are, blanks included.
    std::string long_file;
    // The 700 lines run from " x0" to " x699". formula(20, 30) is the 600th line, " x599", read
    // with its leading space.
    for (int i = 0; i < 700; ++i)
        long_file += " x" + std::to_string(i) + "\r\n";
    write_bytes(folder / "save" / "gwsh.txt", long_file);
    const scheme_table read = files.load_scheme_table(kill_kind::gwsh);
    EXPECT_EQ(read.formula(1, 1), " x0");
    EXPECT_EQ(read.formula(20, 30), " x599");
}

TEST(SchemeFiles, AFileThatFailedToLoadIsNeverWritten) {
    temp_folder folder;
    std::filesystem::create_directories(folder / "save");
    const auto path = folder / "save" / "hwsh.txt";
    // The second line is not valid GBK, so the load throws an error whose message holds the file's
    // path.
    const std::string bad = "hz\r\n\xFF\xFF\r\n";
    write_bytes(path, bad);
    scheme_files files(folder / "save", game::fc3d);
    try {
        files.load_scheme_table(kill_kind::hwsh);
        FAIL() << "bad GBK was read";
    } catch (const error& e) {
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
    // A save after that failed load throws and leaves the bad bytes as they were.
    EXPECT_THROW(files.save_scheme_table(kill_kind::hwsh, default_scheme_table(kill_kind::hwsh)), error);
    EXPECT_EQ(bytes_of(path), bad);

    // Fixed by the user: it loads, and then it may be written.
    write_bytes(path, "hz\r\n");
    scheme_table fixed = files.load_scheme_table(kill_kind::hwsh);
    fixed.set_formula(1, 2, "kd");
    files.save_scheme_table(kill_kind::hwsh, fixed);
    // Index 1 is formula 2, the one that was edited.
    EXPECT_EQ(split_lines(bytes_of(path))[1], "kd");

    // Refused again, then removed by the user: the defaults are written anew.
    write_bytes(path, bad);
    EXPECT_THROW(files.load_scheme_table(kill_kind::hwsh), error);
    std::filesystem::remove(path);
    EXPECT_EQ(files.load_scheme_table(kill_kind::hwsh), default_scheme_table(kill_kind::hwsh));
}

TEST(SchemeFiles, ABaseSetFileWithThreeBlocksLoadsThreeSchemes) {
    temp_folder folder;
    std::filesystem::create_directories(folder / "save");
    // A fresh table whose lines() give empty formulas apart from the three set, cut to three
    // blocks of 1430 lines.
    base_set_table written;
    for (int s = 1; s <= 3; ++s)
        written.set_formula(s, base_style::group, 220, "block" + std::to_string(s));
    std::vector<std::string> lines = written.lines();
    lines.resize(3 * 1430);
    write_gbk_lines(folder / "save" / "dd.txt", lines);

    // The table starts out with the defaults, so the load shows which schemes the file replaced.
    // Blocks 1 to 3 are read and scheme 4 keeps its default.
    base_set_table table = default_base_set_table();
    scheme_files(folder / "save", game::fc3d).load_base_set_table(table);
    EXPECT_EQ(table.formula(3, base_style::group, 220), "block3");
    EXPECT_EQ(table.formula(1, base_style::single, 1), "");
    EXPECT_EQ(table.formula(4, base_style::single, 1),
              default_base_set_table().formula(4, base_style::single, 1));

    // A block cut short: the rest of it is empty.
    lines.resize(3 * 1430 + 2);
    lines[3 * 1430] = "a";
    lines[3 * 1430 + 1] = "b";
    write_gbk_lines(folder / "save" / "dd.txt", lines);
    scheme_files(folder / "save", game::fc3d).load_base_set_table(table);
    EXPECT_EQ(table.formula(4, base_style::single, 2), "b");
    EXPECT_EQ(table.formula(4, base_style::single, 3), "");
    EXPECT_EQ(table.formula(4, base_style::group, 220), "");
    EXPECT_EQ(table.formula(5, base_style::single, 1),
              default_base_set_table().formula(5, base_style::single, 1));
}

TEST(SchemeTable, FormulasAreNumberedFromOne) {
    // With 30 formulas per scheme, (2, 30) is index (2−1)·30+30−1 = 59. Schemes run from 1 to 20
    // and formulas from 1 to 30, so 0, 21 or 31 throws.
    scheme_table t(30);
    t.set_formula(2, 30, "x");
    EXPECT_EQ(t.lines()[59], "x");
    EXPECT_EQ(t.formulas(2, 30).back(), "x");
    EXPECT_THROW(t.formula(21, 1), error);
    EXPECT_THROW(t.formula(1, 31), error);
    EXPECT_THROW(t.formula(0, 1), error);
}
