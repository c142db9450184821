#pragma once

#include "core/draw_table.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo {

/// Saved accumulators and operator codes of the open parentheses of a formula pass. Each open
/// parenthesis takes two slots; the stack grows as deep as the formula nests.
class tmystack {
public:
    void clear() { m_items.clear(); }
    int size() const { return static_cast<int>(m_items.size()); }
    void push(std::int32_t value) { m_items.push_back(value); }
    std::int32_t pop() {
        const std::int32_t v = m_items.back();
        m_items.pop_back();
        return v;
    }

private:
    std::vector<std::int32_t> m_items;
};

/// Outcome of one formula pass: on success the value; on failure `ok` is false and the formula
/// object's `message()` says why.
struct formula_result {
    bool ok = false;
    std::int32_t value = 0;
};

/// The formula object: checks and evaluates a formula in one left-to-right pass on the current row
/// of the draw table, operators strictly left to right, parentheses grouping. The cursor is back
/// on the row where the pass began when it returns, on every path.
class tgs {
public:
    explicit tgs(draw_table& table) : m_table(table) {}

    formula_result check_and_evaluate(std::string_view formula);

    /// The message of the last failure; kept until the next failure.
    const std::string& message() const { return m_message; }

private:
    enum class step { number, identifier, operator_, open, close, history, function, done };

    step run_pass();
    step read_number();
    step read_identifier();
    step after_operator();
    step open_parenthesis();
    step close_parenthesis();
    step read_history();
    step call_function();
    /// Reads the term after an operand: an operator, ")" or the end; anything else fails with `message`.
    step after_operand(const char* message);
    bool apply();
    bool combine(std::int32_t& left, char op, std::int32_t right);
    step fail(std::string message);
    step fail_arithmetic(std::string message);
    void return_to_anchor();
    bool at_end() const { return m_position >= m_formula.size(); }
    char current_char() const { return m_formula[m_position]; }

    draw_table& m_table;
    std::string m_formula;
    std::size_t m_position = 0; ///< 0-based index of the character being read
    std::int32_t m_anchor_qs = 0;
    std::string m_token;
    char m_pending_op = 0; ///< 0 when no operator waits
    std::int32_t m_accumulator = 0;
    std::int32_t m_operand = 0;
    bool m_shifted = false;
    bool m_ok = true;
    bool m_arithmetic_fault = false; ///< the failure is a division by zero or an out-of-range number
    tmystack m_stack;
    std::string m_message;
};

} // namespace ternivo
