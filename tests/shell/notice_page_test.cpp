/*
 * Checks the reading of the notice page, GBK text in which each section sits between a start
 * marker and an end marker. parse_notice_page decodes the page and cuts out the notice text, the
 * open-on-exit flag and the download list. notice_section finds a single section. download_links
 * and links_to_open split the list on dollar signs, and links_to_open keeps only absolute web
 * addresses.
 */
#include "shell/notice_page.h"

#include "core/error.h"
#include "core/text_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ternivo::shell {

TEST(notice_page, sections_with_missing_markers) {
    struct test_case {
        const char* page;
        const char* text;
        const char* flag;
        const char* list;
    };
    // The text joins the version notice and the public notice with three blanks between them. The
    // flag and the list each come from their own marker pair.
    const std::vector<test_case> cases = {
        {"17inform:新版本已发布:17inform 打开网页:是:打开网页 tsspublicinform:祝君好运:tsspublicinform "
         "17下载地址:http://a.cn/1$:17下载地址",
         "新版本已发布   祝君好运", "是", "http://a.cn/1$"},
        // An empty version notice gives no leading blanks.
        {"17inform::17inform tsspublicinform:祝君好运:tsspublicinform", "祝君好运", "", ""},
        {"tsspublicinform:祝君好运:tsspublicinform", "祝君好运", "", ""},
        // A version notice without its end marker, or for another version, is empty.
        {"17inform:新版本 tsspublicinform:公告:tsspublicinform", "公告", "", ""},
        {"16inform:旧版本:16inform tsspublicinform:公告:tsspublicinform", "公告", "", ""},
        // A public notice without its start marker is empty; the blanks follow the version notice.
        {"17inform:新版本:17inform 公告:tsspublicinform", "新版本   ", "", ""},
        // An end marker before the start marker gives an empty section.
        {":打开网页 打开网页:是", "", "", ""},
        {"17下载地址:http://a.cn/$", "", "", ""},
        {"", "", "", ""},
    };
    // The pages are written here as UTF-8 and turned into GBK, since parse_notice_page decodes
    // GBK.
    for (const test_case& c : cases) {
        const notice n = parse_notice_page(utf8_to_gbk(c.page));
        EXPECT_EQ(n.text, c.text) << c.page;
        EXPECT_EQ(n.open_on_exit, c.flag) << c.page;
        EXPECT_EQ(n.download_list, c.list) << c.page;
    }
}

TEST(notice_page, a_section_is_between_the_first_start_and_the_first_end) {
    // The first start marker and the first end marker are taken wherever they are. If the end
    // comes first, or is missing, the section is empty.
    EXPECT_EQ(notice_section("a<x>b<y>c<x>d<y>", "<x>", "<y>"), "b");
    EXPECT_EQ(notice_section("<x><y>", "<x>", "<y>"), "");
    EXPECT_EQ(notice_section("<y>a<x>b<y>", "<x>", "<y>"), "");
    EXPECT_EQ(notice_section("<x>abc", "<x>", "<y>"), "");
}

TEST(notice_page, a_page_in_no_gbk_is_refused) {
    // A byte that is no complete GBK character makes the whole page refused.
    EXPECT_THROW(parse_notice_page("tsspublicinform:\x81:tsspublicinform"), error);
}

TEST(notice_page, the_open_on_exit_flag_is_yes_only_for_shi) {
    EXPECT_TRUE(opens_links_on_exit({"", "是", ""}));
    // Only the exact text counts. Blanks around it, or any other text, leave the flag off.
    for (const char* flag : {"", "否", " 是", "是 ", "yes"})
        EXPECT_FALSE(opens_links_on_exit({"", flag, ""})) << flag;
}

TEST(notice_page, links_are_the_pieces_followed_by_a_dollar) {
    using links = std::vector<std::string>;
    EXPECT_EQ(download_links("http://a.cn/1$http://b.cn/2$http://c.cn/3"),
              (links{"http://a.cn/1", "http://b.cn/2"}));
    // Empty pieces between dollar signs are skipped.
    EXPECT_EQ(download_links("$$http://a.cn/$"), (links{"http://a.cn/"}));
    // Text after the last dollar sign is not a link, so a list with no dollar sign gives none.
    EXPECT_EQ(download_links("http://a.cn/"), links{});
    EXPECT_EQ(download_links(""), links{});
}

TEST(notice_page, only_absolute_web_links_are_opened) {
    using links = std::vector<std::string>;
    const std::string list =
        " http://a.cn/down?v=17 $\r\nHTTPS://B.CN$javascript:alert(1)$file:///etc/passwd$"
        "www.c.cn$http://$https://:80/x$cmd /c del x$http://d.cn/a b$calc.exe$"
        "ftp://e.cn/$https://user@f.cn:8443/p#x$http://g.cn/3";
    EXPECT_EQ(links_to_open(list),
              (links{"http://a.cn/down?v=17", "HTTPS://B.CN", "https://user@f.cn:8443/p#x"}));
}

} // namespace ternivo::shell
