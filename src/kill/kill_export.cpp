#include "kill_export.h"

#include "core/error.h"
#include "core/text_values.h"
#include "filter/value_lists.h"

#include <array>

namespace ternivo {

bool exports_kills(kill_kind kind) {
    return kind == kill_kind::selfsh || !info(kind).export_formula.empty();
}

kill_condition export_kills(const kill_grid& grid, kill_kind kind, const custom_indicator* custom) {
    if (!exports_kills(kind)) throw error(std::string(info(kind).caption) + "的预测结果不能转至过滤");
    if (kind == kill_kind::selfsh && !custom) throw error("请先载入自定义杀号");
    const kill_kind_info& k = info(kind);
    const int forecast = grid.draws() + 1;

    // The forecast's kills; a grid no back-test has filled has none.
    std::vector<std::string> texts;
    for (int j = 0; j < grid.formulas(); ++j)
        texts.push_back(trim_blanks(grid.kill(forecast, j).kill));
    const bool numeric = kind == kill_kind::l012 || kind == kill_kind::selfsh;
    if (numeric && texts.empty()) texts.emplace_back(); // as an empty forecast cell

    kill_condition condition;
    if (numeric) {
        std::array<bool, 1000> killed{};
        for (const std::string& text : texts) {
            if (kind == kill_kind::selfsh && text.empty()) continue; // a failed formula kills nothing
            const std::int32_t v = whole_number_or_throw(text, "预测期的杀号");
            if (v >= 0 && v <= 999) killed[static_cast<std::size_t>(v)] = true;
        }
        if (kind == kill_kind::l012) {
            condition.formula = std::string(k.export_formula);
            for (int v = 0; v < 1000; ++v) {
                const int a = v / 100, b = v / 10 % 10, c = v % 10;
                if (killed[static_cast<std::size_t>(v)] || a > 2 || b > 2 || c > 2) continue;
                condition.values.push_back(9 * a + 3 * b + c + 1);
            }
        } else {
            condition.formula = custom->text;
            if (static_cast<std::int64_t>(custom->to) - custom->from >= value_list::capacity)
                throw error("自定义杀号的取值范围超过" + std::to_string(value_list::capacity) +
                            "个值，不能转至过滤");
            for (std::int64_t v = custom->from; v <= custom->to; ++v)
                if (v < 0 || v > 999 || !killed[static_cast<std::size_t>(v)])
                    condition.values.push_back(static_cast<std::int32_t>(v));
        }
        return condition;
    }

    const auto& table = pattern_table(*k.family);
    condition.formula = std::string(k.export_formula);
    for (std::size_t i = 0; i < table.size(); ++i) {
        bool killed = false;
        for (const std::string& text : texts)
            killed = killed || table[i] == text;
        if (!killed) condition.values.push_back(static_cast<std::int32_t>(i + 1));
    }
    return condition;
}

} // namespace ternivo
