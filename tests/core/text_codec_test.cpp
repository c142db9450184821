#include "core/error.h"
#include "core/paths.h"
#include "core/text_codec.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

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
    // A device has no size to check first: it is read up to the limit and no further.
    EXPECT_EQ(refused("/dev/zero", std::uintmax_t{3} << 20), file_too_large_message("/dev/zero", 3u << 20));
    EXPECT_NE(file_too_large_message(file, file_size_limit).find("256 MiB"), std::string::npos);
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
    }
}

TEST(Paths, ChosenNameGetsItsExtensionUnlessItHoldsIt) {
    EXPECT_EQ(with_extension_appended("abc", ".fc"), "abc.fc");
    EXPECT_EQ(with_extension_appended("my.fc.bak", ".fc"), "my.fc.bak");
    EXPECT_EQ(with_extension_appended("x.txt", ".txt"), "x.txt");
}
