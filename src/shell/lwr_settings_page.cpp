/*
 * Shows and applies the cold/warm/hot window and thresholds kept in the session, and recomputes
 * the open table's derived fields when they change.
 */
#include "lwr_settings_page.h"

#include "core/text_values.h"

#include "core/error.h"
#include "core/history_series.h"

namespace ternivo::shell {

lwr_texts lwr_settings_page::current_texts() const {
    const lwr_settings& s = m_session.lwr();
    return {std::to_string(s.window), std::to_string(s.cold), std::to_string(s.hot)};
}

void lwr_settings_page::apply(const lwr_texts& texts) {
    lwr_settings s;
    s.window = whole_number_or_throw(texts.window, "期数范围");
    s.cold = whole_number_or_throw(texts.cold, "冷号的出现次数");
    s.hot = whole_number_or_throw(texts.hot, "热号的出现次数");
    // Kept so that the catch below can put the old settings back if recomputing throws.
    const lwr_settings previous = m_session.lwr();
    m_session.set_lwr(s);
    draw_table& table = m_session.table();
    // A closed or empty table has nothing to recompute, so the new settings simply stay stored.
    if (!table.is_open() || table.is_empty()) return;
    try {
        wait_scope wait(m_session.banner(), "正在更新计算字段，请稍候");
        cursor_guard guard(table);
        refresh_all_computed_fields(table, s);
    } catch (...) {
        // The stored classes still follow the previous settings; keep both in step.
        m_session.set_lwr(previous);
        throw;
    }
}

} // namespace ternivo::shell
