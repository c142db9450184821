#pragma once

// The steps a formula is prepared into, shared by the checker that makes them and the evaluation
// that runs them.

#include "core/indicators.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ternivo {

namespace formula_steps {

enum class function_kind : std::uint8_t { max, min, mid, abs, getylz, getzf, getylzzf };

/// One step of a prepared formula. The steps replay the left-to-right pass: everything the pass
/// decides from the text alone (checks, numbers, keys, the place of each operator) is settled when
/// the formula is prepared; the steps only read values and compute.
enum class op_code : std::uint8_t {
    literal,        ///< operand = value
    read_key,       ///< operand = the key's value at the current row; back to the anchor when shifted
    apply,          ///< accumulator = accumulator (pending operator) operand
    set_operator,   ///< the pending operator; no longer shifted
    open,           ///< saves accumulator and pending operator
    close,          ///< combines the saved accumulator with the inner value
    shift,          ///< the current row moves by `value` rows, stopping at the first and the last row
    begin_call,     ///< a function's start value
    call_argument,  ///< an argument before a ",": evaluated on the current row, then taken
    end_call_value, ///< the last argument of max, min, mid, abs; the function's value becomes the operand
    end_call_key,   ///< getylz, getzf, getylzzf of a key; the value becomes the operand
    fail,           ///< the pass stops with `failure_message`
};

struct op {
    op_code code;
    char symbol = 0;
    function_kind function = function_kind::max;
    bool arithmetic = false; ///< fail: a number out of range rather than a check
    std::int32_t value = 0;
    key_ref key{};
    std::size_t position = 0; ///< where a failure of this step is reported
    std::size_t argument = 0; ///< call_argument, end_call_value: index into `arguments`
};

} // namespace formula_steps

/// A prepared formula: its text, its steps, the programs of its function arguments and, when a
/// step fails, the failure's message.
struct formula_program {
    std::string text;
    std::vector<formula_steps::op> ops;
    std::vector<formula_program> arguments;
    std::string failure_message;
    /// Names read as keys that are no indicator key (evaluated as the sum `hz`), in the order of the
    /// text, those of the function arguments included.
    std::vector<std::string> unknown_keys;

    bool ends_in_failure() const { return !ops.empty() && ops.back().code == formula_steps::op_code::fail; }
};

} // namespace ternivo
