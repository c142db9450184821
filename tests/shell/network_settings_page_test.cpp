#include "session_fixture.h"

#include "core/error.h"
#include "shell/network_settings_page.h"

#include <gtest/gtest.h>

namespace ternivo::shell {

TEST(network_settings_page, addresses_are_empty_until_set_and_stored_trimmed) {
    memory_settings_store store;
    network_settings_page page(store);
    const network_texts none = page.current_texts();
    EXPECT_EQ(none.results_3d, "");
    EXPECT_EQ(none.results_pl3, "");
    EXPECT_EQ(none.notice, "");

    page.apply({" http://127.0.0.1:8080/3d.htm ", "https://example.cn/pl3", ""});
    EXPECT_EQ(store.get_text("update/url3d"), "http://127.0.0.1:8080/3d.htm");
    EXPECT_EQ(store.get_text("update/urlpl3"), "https://example.cn/pl3");
    EXPECT_EQ(store.get_text("update/notice"), "");
    EXPECT_EQ(page.current_texts().results_3d, "http://127.0.0.1:8080/3d.htm");
}

TEST(network_settings_page, a_bad_address_is_refused_naming_its_field_and_nothing_is_stored) {
    struct test_case {
        network_texts texts;
        const char* field;
    };
    const std::vector<test_case> cases = {
        {{"www.example.cn/3d.htm", "", ""}, "福彩3D开奖数据网址"},
        {{"", "javascript:alert(1)", ""}, "排列三开奖数据网址"},
        {{"", "", "http://a.cn/a page.htm"}, "公告网址"},
    };
    for (const test_case& c : cases) {
        memory_settings_store store;
        store.set_text("update/url3d", "http://old.cn/");
        network_settings_page page(store);
        try {
            page.apply(c.texts);
            ADD_FAILURE() << c.field << " accepted";
        } catch (const error& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
        EXPECT_EQ(store.get_text("update/url3d"), "http://old.cn/");
        EXPECT_FALSE(store.get_text("update/notice"));
    }
}

TEST(network_settings_page, the_results_address_follows_the_game) {
    testing::session_fixture f;
    f.start();
    network_settings_page(f.settings).apply({"http://a.cn/3d", "http://a.cn/pl3", ""});
    EXPECT_EQ(f.session.results_page_address(), "http://a.cn/3d");
    f.session.switch_game(game::pl3);
    EXPECT_EQ(f.session.results_page_address(), "http://a.cn/pl3");
}

} // namespace ternivo::shell
