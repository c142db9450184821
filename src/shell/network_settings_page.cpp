/*
 * Moves each game's download sources, the notice address and the start-up update flag between the
 * settings store and the network settings page. Source rows follow game_sources in order and are
 * looked up in the store by game and source name. configured_sources drops unticked sources and
 * takes each remaining address from the store, trimmed, while source_settings keeps every row with
 * the built-in address as its default. apply checks every address before it writes anything.
 */
#include "network_settings_page.h"

#include "page_source.h"

#include "core/error.h"
#include "core/text_values.h"

namespace ternivo::shell {

std::vector<source_setting> source_settings(const settings_store& settings, game g) {
    std::vector<source_setting> rows;
    for (const draw_source& source : game_sources(g))
        rows.push_back({source.name, source.title,
                        read_text_setting(settings, source_address_setting(g, source.name)),
                        read_flag_setting(settings, source_enabled_setting(g, source.name)), source.address});
    return rows;
}

std::vector<draw_source> configured_sources(const settings_store& settings, game g) {
    std::vector<draw_source> sources;
    for (draw_source& source : game_sources(g)) {
        if (!read_flag_setting(settings, source_enabled_setting(g, source.name))) continue;
        source.address = trim_blanks(read_text_setting(settings, source_address_setting(g, source.name)));
        sources.push_back(std::move(source));
    }
    return sources;
}

network_texts network_settings_page::current_texts() const {
    return {source_settings(m_settings, game::fc3d), source_settings(m_settings, game::pl3),
            read_text_setting(m_settings, notice_page_setting),
            read_flag_setting(m_settings, auto_update_setting)};
}

namespace {

/// The field's name in a refusal: the results page keeps the name it always had.
std::string field_name(game g, const source_setting& row) {
    // The source named "page" keeps a fixed field name per game. Any other source joins the game
    // name, its title and 网址, with spaces around a title whose first byte is ASCII, as in "排列三
    // 17500 网址".
    if (row.name == "page") return g == game::fc3d ? "福彩3D开奖数据网址" : "排列三开奖数据网址";
    const std::string game_part = g == game::fc3d ? "福彩3D" : "排列三";
    const bool latin = !row.title.empty() && static_cast<unsigned char>(row.title.front()) < 0x80;
    return game_part + (latin ? " " : "") + row.title + (latin ? " " : "") + "网址";
}

void check_address(const std::string& field, const std::string& address) {
    if (!address.empty() && !is_page_address(address))
        throw error(field + "“" + address +
                    "”无效：请填写以 http://、https:// 或 file:// 开头的完整网址，或留空");
}

} // namespace

void network_settings_page::apply(const network_texts& texts) {
    const std::pair<game, const std::vector<source_setting>*> games[] = {{game::fc3d, &texts.sources_3d},
                                                                         {game::pl3, &texts.sources_pl3}};
    // This first pass only validates. Each trimmed source address and the notice address must be
    // empty or a page address, or check_address throws before the second pass writes anything.
    for (const auto& [g, rows] : games)
        for (const source_setting& row : *rows)
            check_address(field_name(g, row), trim_blanks(row.address));
    const std::string notice = trim_blanks(texts.notice);
    check_address("公告网址", notice);

    for (const auto& [g, rows] : games)
        for (const source_setting& row : *rows) {
            // Rows whose name matches no known source of the game are skipped instead of stored.
            if (!find_source(g, row.name)) continue;
            m_settings.set_text(source_address_setting(g, row.name), trim_blanks(row.address));
            m_settings.set_int(source_enabled_setting(g, row.name), row.enabled ? 1 : 0);
        }
    m_settings.set_text(notice_page_setting, notice);
    m_settings.set_int(auto_update_setting, texts.auto_update ? 1 : 0);
}

} // namespace ternivo::shell
