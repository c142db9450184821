/*
 * Runs a prepared formula program against the history table at one row. evaluate_at checks that
 * the program exists and that the row is in range, clears the shared stack of open frames and
 * hands over to run. run walks the steps once: literal, key and function steps set an operand,
 * apply folds it into the accumulator with the pending operator, open and close push and pop
 * frames on m_open_frames, and shift moves the current row until the next read sends it back to
 * the anchor. Function arguments are sub-programs that run recursively on the current row, while
 * key_value and key_function_value choose between the analysed series, the next-draw row and the
 * table.
 */
#include "formula_engine.h"
#include "formula_program.h"

#include "core/error.h"
#include "core/held_series.h"
#include "core/indicators.h"
#include "core/rounding.h"

#include <algorithm>
#include <cstdlib>

namespace ternivo {

using namespace formula_steps;

namespace {

// Used by both apply and close, the two steps that can divide.
const char* const msg_zero_divisor = "除数不能为零";

/// `test` (the scratch field an analysed series stands for) with a derivation.
key_ref analysed_key(derivation kind) {
    // Looked up once on the first call; only its base is kept, so any derivation of `test` is
    // matched by base plus the asked kind.
    static const key_ref test = *resolve_key("test");
    return {test.base, kind};
}

// Keeps the low 32 bits, so an overflowing result wraps: 2147483647 + 1 becomes -2147483648.
std::int32_t wrap(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

} // namespace

// A formula without a program returns its check failure unchanged. Frames left on the stack by an
// earlier call are cleared before the run. The arithmetic flag only matters to recursive argument
// runs, so it is dropped here.
formula_result formula_evaluator::evaluate_at(const prepared_formula& formula, std::size_t index) {
    if (!formula.m_program) return formula.check_failure();
    if (index >= rows()) throw error("公式求值的行号超出数据表的范围");
    m_open_frames.clear();
    bool arithmetic_fault = false;
    return run(*formula.m_program, index, arithmetic_fault);
}

// A key of the analysed series is answered from that series; every other key reads the next-draw
// row when at_next says the row stands for it, else the table row.
std::int32_t formula_evaluator::key_value(key_ref key, std::size_t row) const {
    if (m_analysed && key == analysed_key(key.kind)) return derived_in(*m_analysed, key.kind, row);
    return at_next(row) ? value_at(m_table, key, *m_next) : value_at(m_table, key, row);
}

std::int32_t formula_evaluator::key_function_value(function_kind function, key_ref key,
                                                   std::size_t row) const {
    // getylz maps to omission and getzf to amplitude; any other function falls through to
    // omission_amplitude.
    const derivation kind = function == function_kind::getylz  ? derivation::omission
                            : function == function_kind::getzf ? derivation::amplitude
                                                               : derivation::omission_amplitude;
    // The function is applied to `test` itself, so the analysed series is matched against its
    // plain value key and read with the derived kind.
    if (m_analysed && key == analysed_key(derivation::value)) return derived_in(*m_analysed, kind, row);
    if (at_next(row)) {
        if (kind == derivation::omission) return omission_over(m_table, key, *m_next);
        if (kind == derivation::amplitude) return amplitude_over(m_table, key, *m_next);
        return omission_amplitude_over(m_table, key, *m_next);
    }
    if (kind == derivation::omission) return omission_over(m_table, key, row);
    if (kind == derivation::amplitude) return amplitude_over(m_table, key, row);
    return omission_amplitude_over(m_table, key, row);
}

namespace {

/// left (op) right; false for a division or remainder by zero.
bool combine(std::int32_t& left, char op, std::int32_t right) {
    switch (op) {
    case 0:
        left = right;
        return true;
    case '+':
        left = wrap(static_cast<std::int64_t>(left) + right);
        return true;
    case '-':
        left = wrap(static_cast<std::int64_t>(left) - right);
        return true;
    case '*':
        left = wrap(static_cast<std::int64_t>(left) * right);
        return true;
    // The quotient is computed in 64 bits: -2147483648 / -1 gives 2147483648, and wrap turns that
    // back into -2147483648. A remainder always fits in 32 bits, so it needs no wrap.
    case '/':
    case '%':
        if (right == 0) return false;
        // C++ division truncates toward zero and the remainder takes the dividend's sign.
        if (op == '/')
            left = wrap(static_cast<std::int64_t>(left) / right);
        else
            left = static_cast<std::int32_t>(static_cast<std::int64_t>(left) % right);
        return true;
    default:
        return true;
    }
}

// With max starting at -1 and min at 999999, max never yields less than -1 and min never more than
// 999999. mid and abs start at 0.
std::int64_t function_start(function_kind kind) {
    if (kind == function_kind::max) return -1;
    if (kind == function_kind::min) return 999999;
    return 0;
}

} // namespace

formula_result formula_evaluator::run(const formula_program& program, std::size_t anchor,
                                      bool& arithmetic_fault) {
    // Recording the stack depth at entry lets a failure inside a nested argument run drop only the
    // frames that run pushed.
    const std::size_t frames_base = m_open_frames.size();
    // Relies on evaluate_at having checked index < rows(), so rows() is at least 1.
    const std::size_t last_row = rows() - 1;
    std::size_t row = anchor;
    std::int32_t accumulator = 0;
    std::int32_t operand = 0;
    char pending_op = 0;
    bool shifted = false;
    // Kept in 64 bits so that max, min and abs of 32-bit values cannot overflow before the final
    // wrap.
    std::int64_t function_value = 0;
    std::int64_t function_sum = 0;
    std::vector<std::int32_t> function_values;

    const auto failure = [&](std::string message, std::size_t position, bool arithmetic) {
        m_open_frames.resize(frames_base);
        arithmetic_fault = arithmetic;
        return formula_result{false, 0, std::move(message), position};
    };
    const auto take = [&](function_kind kind, std::int32_t v) {
        if (kind == function_kind::max) function_value = std::max<std::int64_t>(function_value, v);
        if (kind == function_kind::min) function_value = std::min<std::int64_t>(function_value, v);
        if (kind == function_kind::mid) {
            function_sum += v;
            function_values.push_back(v);
        }
    };
    // An argument runs on the current row with steps of its own; a failed check inside it counts
    // as 0, a division by zero or an out-of-range number fails the call.
    const auto argument_value = [&](const op& o, formula_result& fault) -> bool {
        bool argument_fault = false;
        // The argument runs on `row`, which may be shifted, not on the anchor.
        const formula_result r = run(program.arguments[o.argument], row, argument_fault);
        if (argument_fault) {
            fault = failure(r.message, o.position, true);
            return false;
        }
        fault.value = r.ok ? r.value : 0;
        return true;
    };

    for (const op& o : program.ops) {
        switch (o.code) {
        case op_code::literal:
            operand = o.value;
            break;
        case op_code::read_key:
            // For "[-2]hz+kd", hz is read two rows back, and the row then returns to the anchor
            // for kd.
            operand = key_value(o.key, row);
            if (shifted) row = anchor;
            break;
        case op_code::apply:
            if (!combine(accumulator, pending_op, operand))
                return failure(msg_zero_divisor, o.position, true);
            break;
        case op_code::set_operator:
            pending_op = o.symbol;
            shifted = false;
            break;
        case op_code::open:
            // The inner expression starts fresh with no pending operator, so its first operand is
            // taken as is.
            m_open_frames.push_back({accumulator, pending_op});
            accumulator = 0;
            operand = 0;
            pending_op = 0;
            break;
        case op_code::close: {
            // For "2*(3+4)", the frame saved is {2, '*'} and the inner value is 7, so the
            // accumulator becomes 14.
            const open_frame frame = m_open_frames.back();
            m_open_frames.pop_back();
            std::int32_t saved = frame.accumulator;
            if (!combine(saved, frame.op, accumulator)) return failure(msg_zero_divisor, o.position, true);
            accumulator = saved;
            break;
        }
        case op_code::shift: {
            // Shifts add up from the current row and are clamped: row 3 shifted by -5 gives target
            // -2, which becomes row 0, and anything past the end becomes last_row.
            const std::int64_t target = static_cast<std::int64_t>(row) + o.value;
            row = target < 0                                      ? 0
                  : static_cast<std::uint64_t>(target) > last_row ? last_row
                                                                  : static_cast<std::size_t>(target);
            shifted = true;
            break;
        }
        case op_code::begin_call:
            function_value = function_start(o.function);
            function_sum = 0;
            function_values.clear();
            break;
        case op_code::call_argument: {
            formula_result outcome;
            if (!argument_value(o, outcome)) return outcome;
            take(o.function, outcome.value);
            break;
        }
        case op_code::end_call_value: {
            formula_result outcome;
            if (!argument_value(o, outcome)) return outcome;
            if (o.function == function_kind::abs) {
                function_value = std::abs(static_cast<std::int64_t>(outcome.value));
            } else {
                take(o.function, outcome.value);
                // For arguments 1, 5, 9, the sum is 15 and the mean in tenths is 50; the distances
                // are 40, 0 and 40, so the result is 5. For 2 and 4, the mean is 30 and both
                // distances are 10, so the strict < keeps 2. n is at least 1, since this step has
                // just taken an argument.
                if (o.function == function_kind::mid) {
                    // The element nearest to the mean rounded to tenths (halves to even); the
                    // earliest on a tie.
                    const std::int64_t n = static_cast<std::int64_t>(function_values.size());
                    const std::int64_t mean_tenths = round_half_even_div(function_sum * 10, n);
                    std::int64_t best = -1;
                    for (const std::int32_t x : function_values) {
                        const std::int64_t distance =
                            std::abs(static_cast<std::int64_t>(x) * 10 - mean_tenths);
                        if (best < 0 || distance < best) {
                            best = distance;
                            function_value = x;
                        }
                    }
                }
            }
            // The abs of -2147483648 is 2147483648 in 64 bits and wraps back to -2147483648 here.
            operand = wrap(function_value);
            if (shifted) row = anchor;
            break;
        }
        case op_code::end_call_key:
            function_value = key_function_value(o.function, o.key, row);
            operand = wrap(function_value);
            if (shifted) row = anchor;
            break;
        case op_code::fail:
            return failure(program.failure_message, o.position, o.arithmetic);
        }
    }
    // Success carries the accumulator; the position is only used for failures.
    return {true, accumulator, {}, 0};
}

} // namespace ternivo
