#include "core/error.h"
#include "core/paths.h"
#include "core/text_codec.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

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

TEST(Paths, ChosenNameGetsItsExtensionUnlessItHoldsIt) {
    EXPECT_EQ(with_extension_appended("abc", ".fc"), "abc.fc");
    EXPECT_EQ(with_extension_appended("my.fc.bak", ".fc"), "my.fc.bak");
    EXPECT_EQ(with_extension_appended("x.txt", ".txt"), "x.txt");
}
