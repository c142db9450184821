/*
 * Tests is_web_link and is_page_address against lists of accepted and rejected strings; a failing
 * expectation prints the offending string.
 */
#include "shell/web_address.h"

#include <gtest/gtest.h>

namespace ternivo::shell {

TEST(web_address, web_links_are_absolute_http_or_https_urls_with_a_host) {
    // Scheme case does not matter, and a user part and port are allowed as long as a host is
    // present.
    for (const char* good :
         {"http://a.cn", "HTTPS://A.CN/x?y=1#z", "http://user@a.cn:8080/", "http://127.0.0.1:9/"})
        EXPECT_TRUE(is_web_link(good)) << good;
    for (const char* bad :
         {"", "http://", "https://:80/x", "http://user@/x", "http:/a.cn", "a.cn", "file:///etc/passwd",
          "javascript:alert(1)", "http://a.cn/a b", "http://a.cn/\t", " http://a.cn", "ftp://a.cn"})
        EXPECT_FALSE(is_web_link(bad)) << bad;
}

TEST(web_address, page_addresses_are_web_or_file_urls) {
    for (const char* good : {"http://a.cn/p.htm", "https://a.cn", "file:///tmp/page.htm", "FILE:///x"})
        EXPECT_TRUE(is_page_address(good)) << good;
    for (const char* bad :
         {"", "a.cn/p.htm", "ftp://a.cn/p", "file://", "http://a.cn/a b", "javascript:x", "/tmp/page.htm"})
        EXPECT_FALSE(is_page_address(bad)) << bad;
}

} // namespace ternivo::shell
