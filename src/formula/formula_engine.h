#pragma once

#include "core/draw_table.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo {

/// Outcome of one formula pass: on success the value; on failure `ok` is false, `message` says why
/// and `position` is the 0-based index of the character where the fault was found (the length of
/// the text when it was found at the end).
struct formula_result {
    bool ok = false;
    std::int32_t value = 0;
    std::string message;
    std::size_t position = 0;
};

/// The formula object: checks and evaluates a formula in one left-to-right pass on the current row
/// of the draw table, operators strictly left to right, parentheses grouping. The cursor is back
/// on the row where the pass began when it returns, on every path.
class formula_evaluator {
  public:
    explicit formula_evaluator(draw_table& table) : m_table(table) {}

    formula_result check_and_evaluate(std::string_view formula);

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
    /// What an open parenthesis saved: the accumulator and the operator before it.
    struct open_frame {
        std::int32_t accumulator;
        char op;
    };
    std::vector<open_frame> m_open_frames;
    std::string m_message;
    std::size_t m_fault_position = 0;
};

} // namespace ternivo
