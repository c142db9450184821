#include "core/draw_text_file.h"
#include "core/error.h"
#include "core/paths.h"
#include "core/rewritable_text_file.h"
#include "core/text_codec.h"
#include "support/table_fixture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace ternivo;

TEST(TextCodec, GbkRoundTrip) {
    const std::string utf8 = "和值 hz%3 自定义指标";
    const std::string gbk = utf8_to_gbk(utf8);
    EXPECT_EQ(gbk.substr(0, 4), "\xBA\xCD\xD6\xB5"); // 和值 in GBK
    EXPECT_EQ(gbk_to_utf8(gbk), utf8);
    EXPECT_THROW(gbk_to_utf8("\xFF\xFF"), error);
}

TEST(TextCodec, LinesAreWrittenWithCrLfAndReadEitherWay) {
    ternivo::testing::temp_folder folder;
    const auto file = folder / "lines.txt";
    write_gbk_lines(file, {"hz%3 余数", "", "kd"});
    EXPECT_EQ(read_file_bytes(file), utf8_to_gbk("hz%3 余数") + "\r\n\r\nkd\r\n");
    EXPECT_EQ(read_gbk_lines(file), (std::vector<std::string>{"hz%3 余数", "", "kd"}));
    EXPECT_EQ(split_lines("a\nb\r\nc"), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(TextCodec, CrLfAndALoneCrEachEndALine) {
    using lines = std::vector<std::string>;
    const struct {
        const char* text;
        lines expected;
    } cases[] = {
        {"a\r\nb\r\nc\r\n", {"a", "b", "c"}},
        {"a\nb\nc\n", {"a", "b", "c"}},
        {"a\rb\rc\r", {"a", "b", "c"}},
        {"a\rb\rc", {"a", "b", "c"}},
        {"a\r\rb\r", {"a", "", "b"}}, // an empty line between lone CRs
        {"a\n\rb", {"a", "", "b"}},   // LF then CR: two line ends
        {"a\r\r\nb", {"a", "", "b"}}, // CR, then CR LF
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"\r", {""}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(split_lines(c.text), c.expected) << ::testing::PrintToString(std::string(c.text));

    // A GBK file with lone CRs: each line is decoded on its own.
    ternivo::testing::temp_folder folder;
    const auto file = folder / "cr.txt";
    std::ofstream(file, std::ios::binary) << utf8_to_gbk("和值\r跨度\rkd");
    EXPECT_EQ(read_gbk_lines(file), (lines{"和值", "跨度", "kd"}));
}

TEST(TextCodec, ReadsStopAtTheLimit) {
    ternivo::testing::temp_folder folder;
    const auto file = folder / "five.bin";
    {
        std::ofstream out(file, std::ios::binary);
        out << "12345";
    }
    EXPECT_EQ(read_file_bytes(file, 5), "12345");
    const auto refused = [](const std::filesystem::path& path, std::uintmax_t limit) {
        try {
            read_file_bytes(path, limit);
        } catch (const error& e) {
            return std::string(e.what());
        }
        return std::string("read");
    };
    EXPECT_EQ(refused(file, 4), file_too_large_message(file, 4));
    EXPECT_NE(refused(file, 4).find(file.string()), std::string::npos);
#ifndef _WIN32
    // A device is no regular file: it is refused before anything is read.
    EXPECT_EQ(refused("/dev/zero", std::uintmax_t{3} << 20), not_a_regular_file_message("/dev/zero"));
#endif
    EXPECT_NE(file_too_large_message(file, file_size_limit).find("256 MiB"), std::string::npos);
}

// A pipe would block the reader until some other program writes to it, a device may never end: every
// reader refuses them (and folders) at once, naming the file.
TEST(TextCodec, EveryReaderRefusesWhatIsNoRegularFile) {
    ternivo::testing::table_fixture f({100, 200});
    const auto& folder = f.folder;
#ifdef _WIN32
    const std::filesystem::path names[] = {folder.path()};
#else
    const auto fifo = folder / "conditions.fc";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path names[] = {fifo, folder.path(), "/dev/zero"};
#endif
    const struct {
        const char* reader;
        std::function<void(const std::filesystem::path&)> read;
    } readers[] = {
        {"read_file_bytes", [](const auto& p) { read_file_bytes(p); }},
        {"read_gbk_lines", [](const auto& p) { read_gbk_lines(p); }},
        {"rewritable_text_file", [](const auto& p) { rewritable_text_file(p).load(); }},
        {"import_draw_file", [&](const auto& p) { import_draw_file(f.table, p, import_mode::add, {}); }},
    };
    for (const auto& r : readers)
        for (const auto& name : names) {
            try {
                r.read(name);
                ADD_FAILURE() << r.reader << " read " << name;
            } catch (const error& e) {
                EXPECT_EQ(e.what(), not_a_regular_file_message(name)) << r.reader;
            }
        }
}

// Two writers of one file at the same time each write a temporary file of their own: the file ends
// as one of the two wholes, never a mix, and neither fails.
TEST(AtomicWrite, WritersAtTheSameTimeNeverShareATemporaryFile) {
    ternivo::testing::temp_folder folder;
    const auto file = folder / "export.txt";
    const std::string big(std::size_t{1} << 20, 'a');
    const std::string small = "small";
    std::vector<std::string> failures;
    std::mutex failed;
    const auto writer = [&](const std::string& bytes) {
        for (int k = 0; k < 40; ++k) {
            try {
                write_file_atomically(file, bytes);
            } catch (const error& e) {
                const std::lock_guard lock(failed);
                failures.emplace_back(e.what());
            }
        }
    };
    std::thread first(writer, big), second(writer, small);
    first.join();
    second.join();
    EXPECT_TRUE(failures.empty()) << failures.front();
    const std::string now = read_file_bytes(file);
    EXPECT_TRUE(now == big || now == small) << now.size();
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// A target that is no regular file is refused and stays as it was; a link where a temporary file
// might be named leads the write nowhere.
TEST(AtomicWrite, ATargetThatIsNoRegularFileIsRefusedAndKept) {
    ternivo::testing::temp_folder folder;
    const auto refused = [](const std::filesystem::path& path) {
        try {
            write_file_atomically(path, "x");
        } catch (const error& e) {
            return std::string(e.what());
        }
        return std::string("written");
    };
    const auto sub = folder / "sub";
    std::filesystem::create_directory(sub);
    EXPECT_EQ(refused(sub), not_writable_kind_message(sub));
    EXPECT_TRUE(std::filesystem::is_directory(sub));
#ifndef _WIN32
    const auto fifo = folder / "out.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(refused(fifo), not_writable_kind_message(fifo));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));

    const auto victim = folder / "victim.txt";
    std::ofstream(victim, std::ios::binary) << "keep";
    const auto link = folder / "link.csv";
    std::filesystem::create_symlink(victim, link);
    EXPECT_EQ(refused(link), not_writable_kind_message(link));
    // The temporary name of an older program, planted as a link, is never opened.
    std::filesystem::create_symlink(victim, folder / "out.csv.tmp~");
    write_file_atomically(folder / "out.csv", "new");
    EXPECT_EQ(read_file_bytes(victim), "keep");
    EXPECT_EQ(read_file_bytes(folder / "out.csv"), "new");
#endif
}

TEST(TextCodec, ABadLineIsNamedWithItsFileAndNumber) {
    ternivo::testing::temp_folder folder;
    const auto file = folder / "lines.txt";
    {
        std::ofstream out(file, std::ios::binary);
        out << utf8_to_gbk("hz 和值\r\nkd 跨度\r\n") << "ac \xFF\xFF\r\nid\r\n";
    }
    try {
        read_gbk_lines(file);
        FAIL() << "read";
    } catch (const error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find("第 3 行"), std::string::npos) << message;
        EXPECT_EQ(e.kind(), error_kind::bad_input);
    }
}

// A file that cannot be opened or written is the system failing, not bad input.
TEST(TextCodec, FailuresOfTheFileSystemAreOfTheirOwnKind) {
    ternivo::testing::temp_folder folder;
    const auto missing = folder / "no such folder" / "a.txt";
    const auto kind_of = [](const std::function<void()>& command) {
        try {
            command();
        } catch (const error& e) {
            return e.kind();
        }
        ADD_FAILURE() << "no failure";
        return error_kind::bad_input;
    };
    EXPECT_EQ(kind_of([&] { write_file_atomically(missing, "x"); }), error_kind::system);
    EXPECT_EQ(kind_of([&] { read_file_bytes(missing); }), error_kind::system);
}

TEST(Paths, ChosenNameGetsItsExtensionUnlessItHoldsIt) {
    EXPECT_EQ(with_extension_appended("abc", ".fc"), "abc.fc");
    EXPECT_EQ(with_extension_appended("my.fc.bak", ".fc"), "my.fc.bak");
    EXPECT_EQ(with_extension_appended("x.txt", ".txt"), "x.txt");
}
