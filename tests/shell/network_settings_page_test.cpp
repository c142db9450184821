/*
 * Checks the network settings page. current_texts lists each game's sources with their address,
 * default address and tick, plus the notice address and the start-up update flag. apply checks
 * every address before it writes any key of the settings store. configured_sources reads the
 * stored ticks and addresses back into the source list an update uses. A session built on the same
 * store follows them as the game changes.
 */
#include "session_fixture.h"

#include "core/error.h"
#include "shell/network_settings_page.h"

#include <gtest/gtest.h>

namespace ternivo::shell {

namespace {

// Finds a source row by name, so cases can edit a source wherever it sits. A missing name means
// the test itself is wrong, so it throws.
source_setting& row_of(std::vector<source_setting>& rows, std::string_view name) {
    for (source_setting& row : rows)
        if (row.name == name) return row;
    throw std::logic_error("no source " + std::string(name));
}

// Reduces a source list to its names, so a whole list can be compared at once.
std::vector<std::string> names_of(const std::vector<draw_source>& sources) {
    std::vector<std::string> names;
    for (const draw_source& s : sources)
        names.push_back(s.name);
    return names;
}

} // namespace

TEST(network_settings_page, each_game_lists_its_sources_in_order_with_their_own_addresses) {
    memory_settings_store store;
    // A fresh, empty store gives every source its default address with its tick on, an empty
    // notice address and the start-up update on.
    const network_texts texts = network_settings_page(store).current_texts();
    std::vector<std::string> names_3d, names_pl3;
    for (const source_setting& row : texts.sources_3d) {
        names_3d.push_back(row.name);
        EXPECT_EQ(row.address, row.default_address) << row.name;
        EXPECT_TRUE(row.enabled) << row.name;
    }
    for (const source_setting& row : texts.sources_pl3)
        names_pl3.push_back(row.name);
    EXPECT_EQ(names_3d, (std::vector<std::string>{"cwl", "17500", "500", "page"}));
    EXPECT_EQ(names_pl3, (std::vector<std::string>{"sporttery", "17500", "500", "page"}));
    EXPECT_EQ(texts.sources_3d[1].address, "http://data.17500.cn/3d_asc.txt");
    EXPECT_EQ(texts.sources_3d[3].address, ""); // the results page of the user's choice
    EXPECT_EQ(texts.notice, "");
    EXPECT_TRUE(texts.auto_update);
}

// What the page stores reads back the same, and the update uses the ticked sources at the
// addresses set.
TEST(network_settings_page, addresses_ticks_and_the_start_up_update_round_trip) {
    memory_settings_store store;
    network_settings_page page(store);
    network_texts texts = page.current_texts();
    // The blanks around this address are trimmed before storing, as the stored value below shows.
    row_of(texts.sources_3d, "cwl").address = " http://127.0.0.1:8080/cwl ";
    row_of(texts.sources_3d, "500").enabled = false;
    row_of(texts.sources_3d, "page").address = "http://127.0.0.1:8080/3d.htm";
    row_of(texts.sources_pl3, "17500").enabled = false;
    texts.notice = "https://example.cn/notice.htm";
    texts.auto_update = false;
    page.apply(texts);

    // The results page address for fc3d is stored under update/url3d, not under the sources keys.
    EXPECT_EQ(store.get_text("update/url3d"), "http://127.0.0.1:8080/3d.htm");
    EXPECT_EQ(store.get_text("update/notice"), "https://example.cn/notice.htm");
    EXPECT_EQ(store.get_text("sources/3d/cwl/address"), "http://127.0.0.1:8080/cwl");
    // A cleared tick is stored as 0, and so is the start-up flag.
    EXPECT_EQ(store.get_int("sources/3d/500/enabled"), 0);
    EXPECT_EQ(store.get_int("update/atstart"), 0);

    network_texts again = page.current_texts();
    // The edited copy still holds the untrimmed address, so it is given the trimmed form before
    // being compared with what reads back.
    row_of(texts.sources_3d, "cwl").address = "http://127.0.0.1:8080/cwl";
    EXPECT_EQ(again.sources_3d, texts.sources_3d);
    EXPECT_EQ(again.sources_pl3, texts.sources_pl3);
    EXPECT_FALSE(again.auto_update);

    // Sources whose tick was cleared are left out of the list, and the rest keep their order, one
    // dropped for each game.
    const std::vector<draw_source> used = configured_sources(store, game::fc3d);
    EXPECT_EQ(names_of(used), (std::vector<std::string>{"cwl", "17500", "page"}));
    EXPECT_EQ(used[0].address, "http://127.0.0.1:8080/cwl");
    EXPECT_EQ(used[2].address, "http://127.0.0.1:8080/3d.htm");
    EXPECT_EQ(names_of(configured_sources(store, game::pl3)),
              (std::vector<std::string>{"sporttery", "500", "page"}));
}

TEST(network_settings_page, a_bad_address_is_refused_naming_its_field_and_nothing_is_stored) {
    // The cases give an address with no scheme, a script scheme, an ftp scheme, a bare host and an
    // address holding a space. An empty source name means the notice address is the one set.
    const struct {
        bool fc3d;
        const char* source;
        const char* address;
        const char* field;
    } cases[] = {
        {true, "page", "www.example.cn/3d.htm", "福彩3D开奖数据网址"},
        {false, "page", "javascript:alert(1)", "排列三开奖数据网址"},
        {false, "17500", "ftp://a.cn/pl3.txt", "排列三 17500 网址"},
        {true, "cwl", "cwl.gov.cn", "福彩3D中国福彩网网址"},
        {true, "", "http://a.cn/a page.htm", "公告网址"},
    };
    for (const auto& c : cases) {
        memory_settings_store store;
        // A value stored before apply must survive the refusal unchanged.
        store.set_text("update/url3d", "http://old.cn/");
        network_settings_page page(store);
        network_texts texts = page.current_texts();
        if (std::string_view(c.source).empty())
            texts.notice = c.address;
        else
            row_of(c.fc3d ? texts.sources_3d : texts.sources_pl3, c.source).address = c.address;
        try {
            page.apply(texts);
            ADD_FAILURE() << c.field << " accepted";
        } catch (const error& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
        EXPECT_EQ(store.get_text("update/url3d"), "http://old.cn/");
        // get_text gives an empty result for keys never written, so these show that no key was
        // written at all.
        EXPECT_FALSE(store.get_text("update/notice"));
        EXPECT_FALSE(store.get_text("sources/3d/cwl/address"));
    }
}

TEST(network_settings_page, the_results_address_follows_the_game) {
    testing::session_fixture f;
    f.start();
    // The page writes to the same store that the session reads.
    network_settings_page page(f.settings);
    network_texts texts = page.current_texts();
    row_of(texts.sources_3d, "page").address = "http://a.cn/3d";
    row_of(texts.sources_pl3, "page").address = "http://a.cn/pl3";
    page.apply(texts);
    // The session takes the results page address of its current game, and uses it as the last of
    // its update sources.
    EXPECT_EQ(f.session.results_page_address(), "http://a.cn/3d");
    EXPECT_EQ(f.session.update_sources().back().address, "http://a.cn/3d");
    // After the switch, the address and the source list both follow pl3.
    f.session.switch_game(game::pl3);
    EXPECT_EQ(f.session.results_page_address(), "http://a.cn/pl3");
    EXPECT_EQ(f.session.update_sources().front().name, "sporttery");
}

} // namespace ternivo::shell
