#include "network_settings_page.h"

#include "page_source.h"

#include "core/error.h"
#include "core/text_values.h"

#include <array>
#include <utility>

namespace ternivo::shell {

network_texts network_settings_page::current_texts() const {
    return {read_text_setting(m_settings, results_page_3d_setting),
            read_text_setting(m_settings, results_page_pl3_setting),
            read_text_setting(m_settings, notice_page_setting)};
}

void network_settings_page::apply(const network_texts& texts) {
    const std::array<std::pair<std::string_view, std::string>, 3> fields = {{
        {"福彩3D开奖数据网址", trim_blanks(texts.results_3d)},
        {"排列三开奖数据网址", trim_blanks(texts.results_pl3)},
        {"公告网址", trim_blanks(texts.notice)},
    }};
    for (const auto& [name, address] : fields)
        if (!address.empty() && !is_page_address(address))
            throw error(std::string(name) + "“" + address +
                        "”无效：请填写以 http://、https:// 或 file:// 开头的完整网址，或留空");
    m_settings.set_text(results_page_3d_setting, fields[0].second);
    m_settings.set_text(results_page_pl3_setting, fields[1].second);
    m_settings.set_text(notice_page_setting, fields[2].second);
}

} // namespace ternivo::shell
