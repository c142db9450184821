// Names beyond ASCII, the data root's place and the replacement of files, alike on every system.
#include "core/error.h"
#include "core/paths.h"
#include "core/text_codec.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

using namespace ternivo;
using ternivo::testing::temp_folder;

// A GBK file with CR LF line ends under a Chinese folder name is written and read by its own name:
// the folder listing shows that name, not its bytes in some other code page.
TEST(Paths, ChineseNamesReachTheFileAndReadBackAsUtf8) {
    const temp_folder scratch;
    const auto folder = scratch.path() / path_from_utf8("文档");
    std::filesystem::create_directories(folder);
    const auto file = folder / path_from_utf8("自定义指标.txt");
    write_gbk_lines(file, {"和值 hz", "跨度"});

    EXPECT_EQ(read_file_bytes(file), utf8_to_gbk("和值 hz") + "\r\n" + utf8_to_gbk("跨度") + "\r\n");
    EXPECT_EQ(read_gbk_lines(file), (std::vector<std::string>{"和值 hz", "跨度"}));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(utf8_of(entry.path().filename()));
    EXPECT_EQ(names, std::vector<std::string>{"自定义指标.txt"});
    EXPECT_EQ(utf8_of(path_from_utf8("张三/文档/a.fc").filename()), "a.fc");
    EXPECT_EQ(utf8_of(path_from_utf8("张三/文档/a.fc").parent_path().filename()), "文档");

    // Messages name the file in UTF-8.
    try {
        read_gbk_lines(folder / path_from_utf8("缺少.txt"));
        FAIL() << "read";
    } catch (const error& e) {
        EXPECT_NE(std::string(e.what()).find("缺少.txt"), std::string::npos) << e.what();
    }
}

TEST(Paths, TheDataRootIsTheWorkingFolderWhenItCanHoldTheData) {
    const temp_folder scratch;
    const auto fallback = scratch.path() / "user";
    const auto with_tables = scratch.path() / "with-tables";
    std::filesystem::create_directories(database_folder(with_tables));
    const auto writable = scratch.path() / "writable";
    std::filesystem::create_directories(writable);
    // A folder no file can be made in (here: one that does not exist).
    const auto unwritable = scratch.path() / "no-such-folder";

    EXPECT_EQ(default_data_root(with_tables, fallback), with_tables);
    EXPECT_EQ(default_data_root(writable, fallback), writable);
    EXPECT_TRUE(std::filesystem::is_empty(writable)) << "the write probe is left behind";
    EXPECT_EQ(default_data_root(unwritable, fallback), fallback);
    EXPECT_EQ(default_data_root(unwritable, {}), unwritable);
}

TEST(Paths, TheUserDataFolderIsTheProgramsOwnUnderTheUsersDataFolder) {
    const std::filesystem::path folder = user_data_folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(folder.is_absolute()) << utf8_of(folder);
    EXPECT_EQ(utf8_of(folder.filename()), "Ternivo");
    EXPECT_EQ(utf8_of(folder.parent_path().filename()), "kelvo");
#ifndef _WIN32
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string kept = old ? old : "";
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(user_data_folder(), std::filesystem::path("/srv/data/kelvo/Ternivo"));
    if (old)
        setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
#endif
}

TEST(Paths, AReplacedFileHoldsTheNewBytesAndNoTemporaryFileStays) {
    const temp_folder scratch;
    const auto file = scratch / "scheme.txt";
    write_file_atomically(file, "old\r\n");
    write_file_atomically(file, "new\r\n");
    EXPECT_EQ(read_file_bytes(file), "new\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 1);
}

#ifdef _WIN32
// Windows refuses to replace a file another program holds open; the write waits a moment for it.
TEST(Paths, AFileHeldOpenByAReaderIsReplacedOnceTheReaderLetsGo) {
    const temp_folder scratch;
    const auto file = scratch / "scheme.txt";
    write_file_atomically(file, "old\r\n");
    auto reader = std::make_unique<std::ifstream>(file, std::ios::binary);
    ASSERT_TRUE(*reader);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        reader.reset();
    });
    write_file_atomically(file, "new\r\n");
    release.join();
    EXPECT_EQ(read_file_bytes(file), "new\r\n");
}

TEST(Paths, AFileHeldOpenTooLongKeepsItsBytesAndTheFailureNamesIt) {
    const temp_folder scratch;
    const auto file = scratch.path() / path_from_utf8("方案.txt");
    write_file_atomically(file, "old\r\n");
    std::ifstream reader(file, std::ios::binary);
    ASSERT_TRUE(reader);
    try {
        write_file_atomically(file, "new\r\n");
        FAIL() << "replaced while held open";
    } catch (const error& e) {
        EXPECT_NE(std::string(e.what()).find("方案.txt"), std::string::npos) << e.what();
    }
    reader.close();
    EXPECT_EQ(read_file_bytes(file), "old\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 1);
}
#else
// POSIX replaces the name; a reader that had the file open goes on reading the old bytes.
TEST(Paths, AReaderOfTheOldFileKeepsReadingItWhileItIsReplaced) {
    const temp_folder scratch;
    const auto file = scratch / "scheme.txt";
    write_file_atomically(file, "old\r\n");
    std::ifstream reader(file, std::ios::binary);
    write_file_atomically(file, "new\r\n");
    std::string seen;
    std::getline(reader, seen);
    EXPECT_EQ(seen, "old\r");
    EXPECT_EQ(read_file_bytes(file), "new\r\n");
}
#endif
