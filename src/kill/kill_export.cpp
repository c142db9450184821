/*
 * Turns the forecast row of a back-test grid into a filter condition holding the values of the
 * kind's domain that no formula's forecast kill hits. Numeric kinds (012 and selfsh) mark their
 * kills in a 1000-slot table through kill_rules::shown_number. Pattern kinds mark one of 27
 * pattern codes. 012 then keeps only numbers whose digits are all 0..2 and re-codes them 1..27,
 * while selfsh keeps the values of its custom range minus the marked ones.
 */
#include "kill_export.h"
#include "kill_rules.h"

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
    // The forecast row sits just after the N draw rows, at row N + 1.
    const int forecast = grid.draws() + 1;

    // The forecast's kills; a grid no back-test has filled has none, which 012 cannot turn into a
    // number.
    const kill_rules rules(k, custom);
    const bool numeric = kind == kill_kind::l012 || kind == kill_kind::selfsh;
    if (kind == kill_kind::l012 && grid.formulas() == 0)
        throw error("预测期的杀号必须是整数，“”不是有效的整数");

    kill_condition condition;
    if (numeric) {
        std::array<bool, 1000> killed{};
        for (int j = 0; j < grid.formulas(); ++j) {
            const auto v = rules.shown_number(grid.kill(forecast, j)); // none: a failed custom formula
            // Values outside 0..999 cannot be marked, so they are never removed below.
            if (v && *v >= 0 && *v <= 999) killed[static_cast<std::size_t>(*v)] = true;
        }
        if (kind == kill_kind::l012) {
            condition.formula = std::string(k.export_formula);
            for (int v = 0; v < 1000; ++v) {
                // Only numbers whose three digits are each 0..2 are 012 patterns, and they map to
                // codes 1..27; for example, 210 gives 9·2 + 3·1 + 0 + 1 = 22.
                const int a = v / 100, b = v / 10 % 10, c = v % 10;
                if (killed[static_cast<std::size_t>(v)] || a > 2 || b > 2 || c > 2) continue;
                condition.values.push_back(9 * a + 3 * b + c + 1);
            }
        } else {
            condition.formula = custom->text;
            // The width is taken in 64 bits so a wide range cannot overflow int; a range from 0 to
            // capacity − 1 still passes.
            if (static_cast<std::int64_t>(custom->to) - custom->from >= value_list::capacity)
                throw error("自定义杀号的取值范围超过" + std::to_string(value_list::capacity) +
                            "个值，不能转至过滤");
            for (std::int64_t v = custom->from; v <= custom->to; ++v)
                if (v < 0 || v > 999 || !killed[static_cast<std::size_t>(v)])
                    condition.values.push_back(static_cast<std::int32_t>(v));
        }
        return condition;
    }

    std::array<bool, 27> killed{};
    for (int j = 0; j < grid.formulas(); ++j) {
        const kill_value kill = grid.kill(forecast, j);
        // A kill counts only when its formula succeeded and the rules map its value to a code.
        if (const auto code = rules.pattern_code(kill.value); code && kill.ok)
            killed[static_cast<std::size_t>(*code)] = true;
    }
    condition.formula = std::string(k.export_formula);
    for (std::size_t i = 0; i < killed.size(); ++i)
        if (!killed[i]) condition.values.push_back(static_cast<std::int32_t>(i + 1));
    return condition;
}

} // namespace ternivo
