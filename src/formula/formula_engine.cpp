#include "formula_engine.h"

#include "core/history_series.h"
#include "core/indicators.h"
#include "core/rounding.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace ternivo {

namespace {

const char* const msg_empty = "你还未输入公式";
const char* const msg_space = "不能有空格";
const char* const msg_parens = "\"(\"与\")\"不匹配";
const char* const msg_brackets = "\"[\"与\"]\"不匹配";
const char* const msg_number = "数值型数据不能是字符，或者指标名开头不能是数字";
const char* const msg_after_open = "\"(\"后应接数据或指标";
const char* const msg_after_operator = "运算符号后只能接指标或数据或括号";
const char* const msg_close = "括号不匹配或位置不当";
const char* const msg_history = "＂[＂没有＂]＂匹配";
const char* const msg_function_missing = "函数不存在";
const char* const msg_function_body = "函数体不正确";
const char* const msg_after_function = "函数体后只能接运算符或括号";
// Our own messages for faults the checks above do not cover.
const char* const msg_first_char = "公式只能以数字、字母、\"(\"或\"[\"开头";
const char* const msg_after_close = "括号后只能接运算符或括号";
const char* const msg_offset = "历史引用\"[\"与\"]\"之间应为整数期数，例如[-1]";
const char* const msg_after_history = "历史引用\"]\"后应接指标名或函数";
const char* const msg_zero_divisor = "除数不能为零";
const char* const msg_out_of_range = "数值超出范围";

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool is_operator(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '%';
}

/// Parses digits (with an optional leading sign) as a 32-bit integer.
bool parse_int32(std::string_view text, std::int32_t& value, bool& out_of_range) {
    out_of_range = false;
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return false;
    std::int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (!is_digit(text[i])) return false;
        v = v * 10 + (text[i] - '0');
        if (v > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) {
            out_of_range = true;
            return false;
        }
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min()) {
        out_of_range = true;
        return false;
    }
    value = static_cast<std::int32_t>(v);
    return true;
}

std::int32_t wrap(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

} // namespace

formula_result formula_evaluator::check_and_evaluate(std::string_view formula) {
    m_open_frames.clear();
    m_formula = std::string(formula);
    m_arithmetic_fault = false;
    const auto reject = [&](const char* message, std::size_t position) {
        m_ok = false;
        return formula_result{false, 0, message, position};
    };
    if (m_formula.empty()) return reject(msg_empty, 0);
    if (const std::size_t space = m_formula.find(' '); space != std::string::npos)
        return reject(msg_space, space);
    const auto count = [&](char c) { return std::count(m_formula.begin(), m_formula.end(), c); };
    if (count('(') != count(')')) return reject(msg_parens, m_formula.size());
    if (count('[') != count(']')) return reject(msg_brackets, m_formula.size());

    m_position = 0;
    m_accumulator = 0;
    m_pending_op = 0;
    m_operand = 0;
    m_token.clear();
    m_shifted = false;
    m_ok = true;
    m_anchor_qs = m_table.current().qs();

    // Put the cursor back on the anchor row on every path, exceptions included.
    struct anchor_keeper {
        formula_evaluator& self;
        ~anchor_keeper() {
            try {
                self.return_to_anchor();
            } catch (...) {
            }
        }
    } keeper{*this};

    run_pass();
    if (m_ok && !m_open_frames.empty()) fail(msg_close);
    return_to_anchor();
    if (!m_ok) return {false, 0, m_message, m_fault_position};
    return {true, m_accumulator, {}, 0};
}

void formula_evaluator::return_to_anchor() {
    if (m_table.is_open() && !m_table.is_empty() && m_table.current().qs() != m_anchor_qs)
        m_table.seek(m_anchor_qs);
}

formula_evaluator::step formula_evaluator::fail(std::string message) {
    m_ok = false;
    m_message = std::move(message);
    m_fault_position = std::min(m_position, m_formula.size());
    return step::done;
}

formula_evaluator::step formula_evaluator::fail_arithmetic(std::string message) {
    m_arithmetic_fault = true;
    return fail(std::move(message));
}

formula_evaluator::step formula_evaluator::run_pass() {
    step next;
    const char first = current_char();
    if (is_digit(first))
        next = step::number;
    else if (first == '(')
        next = step::open;
    else if (first == '[')
        next = step::history;
    else if (is_letter(first))
        next = step::identifier;
    else
        return fail(msg_first_char);
    while (next != step::done) {
        switch (next) {
        case step::number:
            next = read_number();
            break;
        case step::identifier:
            next = read_identifier();
            break;
        case step::operator_:
            next = after_operator();
            break;
        case step::open:
            next = open_parenthesis();
            break;
        case step::close:
            next = close_parenthesis();
            break;
        case step::history:
            next = read_history();
            break;
        case step::function:
            next = call_function();
            break;
        case step::done:
            break;
        }
    }
    return step::done;
}

bool formula_evaluator::combine(std::int32_t& left, char op, std::int32_t right) {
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
    case '/':
    case '%':
        if (right == 0) {
            fail_arithmetic(msg_zero_divisor);
            return false;
        }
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

bool formula_evaluator::apply() {
    const bool ok = combine(m_accumulator, m_pending_op, m_operand);
    m_token.clear();
    return ok;
}

formula_evaluator::step formula_evaluator::after_operand(const char* message) {
    if (at_end()) {
        apply();
        return step::done;
    }
    const char c = current_char();
    if (is_operator(c)) return apply() ? step::operator_ : step::done;
    if (c == ')') return apply() ? step::close : step::done;
    return fail(message);
}

formula_evaluator::step formula_evaluator::read_number() {
    while (!at_end() && is_digit(current_char()))
        m_token += m_formula[m_position++];
    if (!at_end()) {
        const char c = current_char();
        if (!is_operator(c) && c != ')') return fail(msg_number);
    }
    bool out_of_range = false;
    if (!parse_int32(m_token, m_operand, out_of_range)) return fail_arithmetic(msg_out_of_range);
    return after_operand(msg_number);
}

formula_evaluator::step formula_evaluator::read_identifier() {
    for (;;) {
        m_token += m_formula[m_position++];
        if (at_end()) break;
        const char c = current_char();
        if (is_operator(c) || c == ')') break;
        if (c == '(') return step::function;
    }
    m_operand = value_of(m_table, m_token);
    if (m_shifted) return_to_anchor();
    return after_operand(msg_number);
}

formula_evaluator::step formula_evaluator::after_operator() {
    m_pending_op = current_char();
    m_shifted = false;
    ++m_position;
    if (at_end()) return fail(msg_after_operator);
    const char c = current_char();
    if (is_digit(c)) return step::number;
    if (c == '(') return step::open;
    if (is_letter(c)) return step::identifier;
    if (c == '[') return step::history;
    return fail(msg_after_operator);
}

formula_evaluator::step formula_evaluator::open_parenthesis() {
    m_open_frames.push_back({m_accumulator, m_pending_op});
    m_accumulator = 0;
    m_operand = 0;
    m_pending_op = 0;
    ++m_position;
    if (at_end()) return fail(msg_after_open);
    const char c = current_char();
    if (is_digit(c)) return step::number;
    if (c == '[') return step::history;
    if (is_letter(c)) return step::identifier;
    if (c == '(') return step::open;
    return fail(msg_after_open);
}

formula_evaluator::step formula_evaluator::close_parenthesis() {
    ++m_position;
    if (m_open_frames.empty()) return fail(msg_close);
    const std::int32_t inner = m_accumulator;
    const open_frame frame = m_open_frames.back();
    m_open_frames.pop_back();
    std::int32_t saved = frame.accumulator;
    if (!combine(saved, frame.op, inner)) return step::done;
    m_accumulator = saved;
    if (at_end()) return step::done;
    const char c = current_char();
    if (is_operator(c)) return step::operator_;
    if (c == ')') return step::close;
    return fail(msg_after_close);
}

formula_evaluator::step formula_evaluator::read_history() {
    ++m_position; // past "["
    m_token.clear();
    while (!at_end() && current_char() != ']') {
        const char c = current_char();
        if (!is_digit(c) && c != '+' && c != '-') return fail(msg_history);
        m_token += c;
        ++m_position;
    }
    if (at_end()) return fail(msg_history);
    std::int32_t offset = 0;
    bool out_of_range = false;
    if (!parse_int32(m_token, offset, out_of_range))
        return out_of_range ? fail_arithmetic(msg_out_of_range) : fail(msg_offset);
    ++m_position; // past "]"
    m_token.clear();
    if (at_end() || !is_letter(current_char())) return fail(msg_after_history);
    m_table.move_by(offset);
    m_shifted = true;
    return step::identifier;
}

formula_evaluator::step formula_evaluator::call_function() {
    const std::string name = m_token;
    enum class fn { max, min, mid, abs, getylz, getzf, getylzzf } kind;
    if (name == "max")
        kind = fn::max;
    else if (name == "min")
        kind = fn::min;
    else if (name == "mid")
        kind = fn::mid;
    else if (name == "abs")
        kind = fn::abs;
    else if (name == "getylz")
        kind = fn::getylz;
    else if (name == "getzf")
        kind = fn::getzf;
    else if (name == "getylzzf")
        kind = fn::getylzzf;
    else
        return fail(name + msg_function_missing);

    std::int64_t value = kind == fn::max ? -1 : kind == fn::min ? 999999 : 0;
    std::int64_t sum = 0;
    std::vector<std::int32_t> values;
    ++m_position; // past "("

    // Evaluates one argument with an object of its own; a check failure inside it does not fail the
    // call (the argument counts as 0), but a division by zero or an out-of-range number does.
    bool arithmetic_ok = true;
    const auto evaluate = [&](std::string_view text) -> std::int32_t {
        formula_evaluator argument(m_table);
        const formula_result r = argument.check_and_evaluate(text);
        if (argument.m_arithmetic_fault) {
            fail_arithmetic(r.message);
            arithmetic_ok = false;
        }
        return r.ok ? r.value : 0;
    };
    const auto take = [&](std::int32_t v) {
        if (kind == fn::max) value = std::max<std::int64_t>(value, v);
        if (kind == fn::min) value = std::min<std::int64_t>(value, v);
        if (kind == fn::mid) {
            sum += v;
            values.push_back(v);
        }
    };

    for (;;) {
        const std::string_view rest = std::string_view(m_formula).substr(m_position);
        const std::size_t comma = rest.find(',');
        const std::size_t close = rest.find(')');
        if (comma == std::string_view::npos && close == std::string_view::npos)
            return fail(msg_function_body);
        if (comma != std::string_view::npos && (close == std::string_view::npos || comma < close)) {
            const std::int32_t v = evaluate(rest.substr(0, comma));
            if (!arithmetic_ok) return step::done;
            take(v);
            m_position += comma + 1;
            continue;
        }
        const std::string_view last = rest.substr(0, close);
        switch (kind) {
        case fn::getylz:
            value = omission_of(m_table, last);
            break;
        case fn::getzf:
            value = amplitude_of(m_table, last);
            break;
        case fn::getylzzf:
            value = omission_amplitude_of(m_table, last);
            break;
        case fn::abs: {
            const std::int32_t v = evaluate(last);
            if (!arithmetic_ok) return step::done;
            value = std::abs(static_cast<std::int64_t>(v));
            break;
        }
        default: {
            const std::int32_t v = evaluate(last);
            if (!arithmetic_ok) return step::done;
            take(v);
            if (kind == fn::mid) {
                // The element nearest to the mean rounded to tenths (halves to even); the earliest on a tie.
                const std::int64_t n = static_cast<std::int64_t>(values.size());
                const std::int64_t mean_tenths = round_half_even_div(sum * 10, n);
                std::int64_t best = -1;
                for (const std::int32_t x : values) {
                    const std::int64_t distance = std::abs(static_cast<std::int64_t>(x) * 10 - mean_tenths);
                    if (best < 0 || distance < best) {
                        best = distance;
                        value = x;
                    }
                }
            }
            break;
        }
        }
        m_position += close + 1;
        break;
    }
    m_operand = wrap(value);
    if (m_shifted) return_to_anchor();
    return after_operand(msg_after_function);
}

} // namespace ternivo
