// Every text file the program reads and rewrites takes CR LF, LF and lone CR line ends alike, and an
// edit of a file with lone CRs keeps every line (written back with CR LF).

#include "core/text_codec.h"
#include "formula/custom_indicators.h"
#include "kill/custom_kill.h"
#include "kill/scheme_files.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using namespace ternivo;
using ternivo::testing::temp_folder;

namespace {

// Creates the parent folders first, because readers look in subfolders such as save or database of
// a fresh temp folder. Binary mode writes each line-end byte as given, with no translation.
void write_bytes(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// Each line is turned into GBK and followed by the end, the last line too. For example, {"hz",
// "kd"} with "\r" gives "hz\rkd\r".
std::string joined(const std::vector<std::string>& lines, const std::string& end) {
    std::string text;
    for (const std::string& line : lines)
        text += utf8_to_gbk(line) + end;
    return text;
}

// Lone CR comes last. A reader that split only on LF would see a whole file written with it as a
// single line.
const char* const line_ends[] = {"\r\n", "\n", "\r"};

} // namespace

TEST(LineEnds, EveryReaderTakesCrLfLfAndCr) {
    // One file format under test: where its file goes, the lines put in it, how the program reads
    // it back and what that read must give.
    struct reader {
        const char* name;
        std::string file;                 // under the folder
        std::vector<std::string> written; // the file's lines
        std::function<std::vector<std::string>(const std::filesystem::path& folder)> read;
        std::vector<std::string> expected;
    };
    // The expected values also show padding. The scheme file gets three lines and its fourth
    // formula reads as empty, and the custom kill gets two formulas and its third reads as empty.
    // The custom indicator list gives back only the lines in the file.
    const reader readers[] = {
        {"scheme file",
         "save/hwsh.txt",
         {"[-1]bai", "", "和值"},
         [](const auto& folder) {
             const scheme_table t =
                 scheme_files(folder / "save", game::fc3d).load_scheme_table(kill_kind::hwsh);
             return std::vector<std::string>{t.formula(1, 1), t.formula(1, 2), t.formula(1, 3),
                                             t.formula(1, 4)};
         },
         {"[-1]bai", "", "和值", ""}},
        {"base-set file",
         "save/dd.txt",
         {"hz", "kd", "ac"},
         [](const auto& folder) {
             // The loader fills this base-set table in place rather than returning one.
             base_set_table t;
             scheme_files(folder / "save", game::fc3d).load_base_set_table(t);
             std::vector<std::string> read;
             for (int n = 1; n <= 4; ++n)
                 read.push_back(t.formula(1, base_style::single, n));
             return read;
         },
         {"hz", "kd", "ac", ""}},
        {"custom kill",
         "k.scs",
         {"hz", " 0", "27 ", "[-1]hz", "[-2]hz"},
         [](const auto& folder) {
             rewritable_text_file file(folder / "k.scs");
             const custom_kill k = load_custom_kill(file);
             // The first three lines are the indicator and its two bounds, so " 0" and "27 " come
             // back as the numbers 0 and 27. The schemes start at the fourth line.
             return std::vector<std::string>{
                 k.indicator.text,        std::to_string(k.indicator.from), std::to_string(k.indicator.to),
                 k.schemes.formula(1, 1), k.schemes.formula(1, 2),          k.schemes.formula(1, 3)};
         },
         {"hz", "0", "27", "[-1]hz", "[-2]hz", ""}},
        {"custom indicators",
         "database/selfzb.txt",
         {"hz%3 和值 余数", "kd", "(bai+ge)%10"},
         [](const auto& folder) {
             custom_indicator_list list(custom_indicator_file(folder / "database"));
             list.load();
             return list.lines();
         },
         {"hz%3 和值 余数", "kd", "(bai+ge)%10"}},
    };
    // Each reader meets each line end, twelve runs in all. Each run gets its own temp folder, so a
    // file made by one run is never read by the next. PrintToString shows the line end escaped
    // when a check fails.
    for (const reader& r : readers)
        for (const char* end : line_ends) {
            temp_folder folder;
            write_bytes(folder / r.file, joined(r.written, end));
            EXPECT_EQ(r.read(folder.path()), r.expected) << r.name << " " << ::testing::PrintToString(end);
        }
}

TEST(LineEnds, AnEditOfASchemeFileWithLoneCrsKeepsEveryFormula) {
    temp_folder folder;
    std::vector<std::string> formulas;
    // The formulas are distinct, "[-1]bai" to "[-600]bai", so a dropped or merged line shows up as
    // a shift.
    for (int i = 1; i <= 600; ++i)
        formulas.push_back("[-" + std::to_string(i) + "]bai");
    const auto path = folder / "save" / "bwsh.txt";
    write_bytes(path, joined(formulas, "\r"));

    scheme_files files(folder / "save", game::fc3d);
    scheme_table table = files.load_scheme_table(kill_kind::bwsh);
    EXPECT_EQ(table.lines(), formulas);
    table.set_formula(1, 1, "hz%10");
    files.save_scheme_table(kill_kind::bwsh, table);

    formulas[0] = "hz%10";
    // The save writes every line back with CR LF rather than lone CRs, and only the first formula
    // differs.
    EXPECT_EQ(read_file_bytes(path), joined(formulas, "\r\n"));
    EXPECT_EQ(scheme_files(folder / "save", game::fc3d).load_scheme_table(kill_kind::bwsh).lines(), formulas);
}

TEST(LineEnds, RemovingACustomIndicatorOfAFileWithLoneCrsKeepsTheOthers) {
    temp_folder folder;
    const auto file = custom_indicator_file(folder / "database");
    write_bytes(file, joined({"hz%3 余数", "kd", "ac"}, "\r"));
    custom_indicator_list list(file);
    list.load();
    ASSERT_EQ(list.lines().size(), 3u);
    // Index 1 is the second line, "kd". The call gives back an empty string here, and the two
    // remaining lines are written back with CR LF.
    EXPECT_EQ(list.remove(1), "");
    EXPECT_EQ(read_file_bytes(file), joined({"hz%3 余数", "ac"}, "\r\n"));
}

TEST(LineEnds, ACustomKillFileWithLoneCrsIsSavedWhole) {
    temp_folder folder;
    const auto path = folder / "k.scs";
    write_bytes(path, joined({"hz", "0", "27", "[-1]hz", "[-2]hz"}, "\r"));
    rewritable_text_file file(path);
    custom_kill kill = load_custom_kill(file);
    kill.schemes.set_formula(1, 3, "[-3]hz");
    save_custom_kill(file, kill);
    const std::vector<std::string> saved = read_gbk_lines(path);
    // The 2003 lines are the three indicator lines plus 2000 formula lines. The table is written
    // whole even though the file held only five lines.
    ASSERT_EQ(saved.size(), 2003u);
    EXPECT_EQ(std::vector<std::string>(saved.begin(), saved.begin() + 6),
              (std::vector<std::string>{"hz", "0", "27", "[-1]hz", "[-2]hz", "[-3]hz"}));
}
