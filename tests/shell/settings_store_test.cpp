#include "shell/settings_store.h"

#include <gtest/gtest.h>

namespace ternivo::shell {

TEST(settings_store, missing_values_are_written_with_their_defaults) {
    memory_settings_store store;
    store.set_int("coldcs", 2);
    const lwr_settings s = read_lwr_settings(store);
    EXPECT_EQ(s, (lwr_settings{7, 2, 3}));
    EXPECT_EQ(store.get_int("qs"), 7);
    EXPECT_EQ(store.get_int("coldcs"), 2);
    EXPECT_EQ(store.get_int("hotcs"), 3);
}

TEST(settings_store, written_settings_read_back) {
    memory_settings_store store;
    write_lwr_settings(store, {10, 0, 4});
    EXPECT_EQ(read_lwr_settings(store), (lwr_settings{10, 0, 4}));
}

} // namespace ternivo::shell

namespace ternivo::shell {

TEST(settings_store, text_settings_are_empty_until_written) {
    memory_settings_store store;
    EXPECT_EQ(read_text_setting(store, results_page_3d_setting), "");
    EXPECT_FALSE(store.get_text(notice_page_setting));
    store.set_text(notice_page_setting, "http://a.cn/公告.htm");
    EXPECT_EQ(read_text_setting(store, notice_page_setting), "http://a.cn/公告.htm");
    EXPECT_EQ(read_text_setting(store, results_page_pl3_setting), "");
}

} // namespace ternivo::shell
