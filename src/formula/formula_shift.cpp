/*
 * Rewrites a formula so that each top-level identifier or function call carries a history
 * reference moved by `rows`, copying every other character unchanged. The text is walked once, and
 * only after it passes prepare's checks.
 */
#include "formula_shift.h"

#include "formula_engine.h"

#include <cstdint>
#include <cstdlib>

namespace ternivo {

namespace {

bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool ends_identifier(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '%' || c == '(' || c == ')';
}

} // namespace

std::optional<std::string> shift_formula(std::string_view formula, int rows) {
    if (formula_evaluator::prepare(formula).fails_check()) return std::nullopt;
    std::string out;
    std::size_t i = 0;
    while (i < formula.size()) {
        const char c = formula[i];
        // With no bracket, the reference is `rows` itself. With one, its number is added: "[-2]"
        // shifted by -1 becomes "[-3]".
        std::int64_t offset = rows;
        if (c == '[') {
            const std::size_t close = formula.find(']', i);
            offset += std::strtoll(std::string(formula.substr(i + 1, close - i - 1)).c_str(), nullptr, 10);
            i = close + 1;
        } else if (!is_letter(c)) {
            out += c;
            ++i;
            continue;
        }
        // An identifier, or a function call up to its first ")": read at the shifted row.
        std::size_t end = i;
        while (end < formula.size() && !ends_identifier(formula[end]))
            ++end;
        // A call is copied whole up to its first ")", so its arguments keep their own references.
        if (end < formula.size() && formula[end] == '(') end = formula.find(')', end) + 1;
        out += "[" + std::to_string(offset) + "]";
        out += formula.substr(i, end - i);
        i = end;
    }
    return out;
}

} // namespace ternivo
