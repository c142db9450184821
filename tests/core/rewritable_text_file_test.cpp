/*
 * Tests rewritable_text_file, which reads a GBK file as UTF-8 lines and writes them back with CR
 * LF endings. Writes are refused until a load succeeds, and again after refuse_writes, with the
 * refusal naming its reason. write_bytes puts raw bytes on disk to build broken files. error_of
 * returns the message of a thrown error, or an empty string when nothing is thrown.
 */
#include "core/error.h"
#include "core/rewritable_text_file.h"
#include "core/text_codec.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace ternivo;
using ternivo::testing::temp_folder;

namespace {

void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string error_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const error& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(RewritableTextFile, AMissingFileLoadsEmptyAndIsCreatedByTheFirstWrite) {
    temp_folder folder;
    // The folder "sub" does not exist yet, and the first write creates it.
    rewritable_text_file file(folder / "sub" / "list.txt");
    EXPECT_TRUE(file.load().empty());
    file.write({"hz 和值", "kd"});
    // Each line, the last included, ends in CR LF, and the non-ASCII text is stored as GBK.
    EXPECT_EQ(read_file_bytes(file.path()), utf8_to_gbk("hz 和值") + "\r\nkd\r\n");
    EXPECT_EQ(file.load(), (std::vector<std::string>{"hz 和值", "kd"}));
}

TEST(RewritableTextFile, AFileThatFailedToLoadIsNeverWrittenUntilItLoads) {
    temp_folder folder;
    const auto path = folder / "list.txt";
    // The first three lines decode, but the fourth carries bytes the load rejects, so the load
    // error names the fourth line.
    const std::string bad = utf8_to_gbk("hz 和值\r\nkd 跨度\r\nac AC值\r\n") + "id \xFF\xFE\r\n";
    write_bytes(path, bad);
    rewritable_text_file file(path);

    const std::string load_error = error_of([&] { file.load(); });
    EXPECT_NE(load_error.find("第 4 行"), std::string::npos) << load_error;
    // A failed load leaves loaded() false.
    EXPECT_FALSE(file.loaded());
    // The refusal names the path and repeats the load error, and the bytes on disk stay as they
    // were.
    const std::string refused = error_of([&] { file.write({"new"}); });
    EXPECT_NE(refused.find(path.string()), std::string::npos) << refused;
    EXPECT_NE(refused.find("第 4 行"), std::string::npos) << refused;
    EXPECT_EQ(read_file_bytes(path), bad);

    // Mended outside the program, the file loads and may be written again.
    write_bytes(path, utf8_to_gbk("hz 和值\r\n"));
    // A successful reload lifts the refusal.
    EXPECT_EQ(file.load(), (std::vector<std::string>{"hz 和值"}));
    EXPECT_NO_THROW(file.write({"hz 和值", "kd"}));
}

TEST(RewritableTextFile, WritesAreRefusedBeforeALoadAndAfterTheOwnerRefusesThem) {
    temp_folder folder;
    const auto path = folder / "list.txt";
    write_bytes(path, "keep\r\n");
    rewritable_text_file file(path);
    // A write is refused before any load, even though the file itself is valid.
    EXPECT_NE(error_of([&] { file.write({}); }), "");
    file.load();
    // refuse_writes after a good load blocks writes again. The refusal message starts with the
    // given reason, which the rfind at position 0 checks.
    file.refuse_writes("文件 " + path.string() + " 第 1 行不是有效的方案");
    const std::string refused = error_of([&] { file.write({}); });
    EXPECT_EQ(refused.rfind("文件 " + path.string() + " 第 1 行不是有效的方案", 0), 0u) << refused;
    EXPECT_EQ(read_file_bytes(path), "keep\r\n");
}
