/*
 * Compiles formula text into a `formula_program` of steps and answers questions about the result.
 * `compile_checked` first runs whole-text checks: empty, too long, holding a space, and unequal
 * bracket counts. `compile` then reads the text once, left to right, as a state machine whose
 * states are the `step` values; each reader emits ops and returns the next state. The first fault
 * emits a `fail` op at its position, stores the message in `failure_message` and ends the pass, so
 * a failed program is one whose last op is `fail`. Function arguments are compiled by separate
 * compilers, and their unknown names are merged into the caller's list.
 */
#include "formula_engine.h"
#include "formula_program.h"

#include "core/indicators.h"

#include <algorithm>
#include <limits>

namespace ternivo {

using namespace formula_steps;

namespace {

// The texts `fail` and `failed_program` store as the program's failure message.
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
const char* const msg_out_of_range = "数值超出范围";
const char* const msg_too_long = "公式太长（超过64 KiB），请缩短公式";

// These are ASCII-only tests: every other byte, each byte of a multi-byte character included, is
// neither digit, letter nor operator.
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
    // A sign with no digits after it fails without setting `out_of_range`.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return false;
    std::int64_t v = 0;
    for (; i < text.size(); ++i) {
        if (!is_digit(text[i])) return false;
        v = v * 10 + (text[i] - '0');
        // The magnitude may reach 2147483648 so that "-2147483648" parses. The first digit beyond
        // that stops the loop, so `v` never overflows. For example, "2147483648" passes here and
        // fails the range check below.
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

formula_program failed_program(std::string_view text, const char* message, std::size_t position) {
    formula_program p;
    p.text = std::string(text);
    p.ops.push_back({op_code::fail, 0, function_kind::max, false, 0, {}, position, 0});
    p.failure_message = message;
    return p;
}

/// Turns the text into steps, reading it left to right exactly as the pass does and stopping at
/// the first fault.
class compiler {
  public:
    explicit compiler(std::string_view text) { m_program.text = std::string(text); }

    formula_program compile() {
        run_pass();
        // This is reached when the pass ends without a fault but with a "(" still open. The `fail`
        // op then sits at the text length.
        if (!m_failed && m_depth > 0) fail(msg_close);
        // The program is moved out, so each compiler serves one compile.
        return std::move(m_program);
    }

  private:
    enum class step { number, identifier, operator_, open, close, history, function, done };

    const std::string& text() const { return m_program.text; }
    bool at_end() const { return m_position >= text().size(); }
    char current_char() const { return text()[m_position]; }

    void emit(op o) { m_program.ops.push_back(std::move(o)); }
    void emit(op_code code) { emit(op{code}); }
    void emit_at_position(op_code code) {
        op o{code};
        // Clamped so the recorded position is never past the text length.
        o.position = std::min(m_position, text().size());
        emit(o);
    }

    // Returns `step::done`, so a reader can return `fail(...)` to end the loop. `arithmetic` is
    // set only for numbers out of the 32-bit range.
    step fail(std::string message, bool arithmetic = false) {
        op o{op_code::fail};
        o.arithmetic = arithmetic;
        o.position = std::min(m_position, text().size());
        emit(o);
        m_program.failure_message = std::move(message);
        m_failed = true;
        return step::done;
    }

    void run_pass() {
        step next;
        // Read without a bounds check: `compile_checked` refuses an empty text before calling
        // `compile`.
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
            next = fail(msg_first_char);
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
    }

    /// After an operand: an operator, ")" or the end applies it; anything else fails with `message`.
    step after_operand(const char* message) {
        if (at_end()) {
            // Each operand is followed by an `apply` op, positioned at the character after the
            // operand.
            emit_at_position(op_code::apply);
            return step::done;
        }
        const char c = current_char();
        if (is_operator(c)) {
            emit_at_position(op_code::apply);
            return step::operator_;
        }
        if (c == ')') {
            emit_at_position(op_code::apply);
            return step::close;
        }
        return fail(message);
    }

    step read_number() {
        m_token.clear();
        while (!at_end() && is_digit(current_char()))
            m_token += text()[m_position++];
        if (!at_end()) {
            const char c = current_char();
            // A number must be followed by an operator, ")" or the end. For example, "12a" fails
            // at the "a".
            if (!is_operator(c) && c != ')') return fail(msg_number);
        }
        std::int32_t value = 0;
        bool out_of_range = false;
        // In "3000000000+1" the digits are taken and "+" is allowed; `parse_int32` then reports
        // the value out of range, so the fault sits at the "+" (position 10).
        if (!parse_int32(m_token, value, out_of_range)) return fail(msg_out_of_range, true);
        m_token.clear();
        op o{op_code::literal};
        o.value = value;
        emit(o);
        return after_operand(msg_number);
    }

    step read_identifier() {
        for (;;) {
            // The first character is a letter (the caller checked it). Later characters may be
            // anything but an operator, ")" or "(", so names can hold digits.
            m_token += text()[m_position++];
            if (at_end()) break;
            const char c = current_char();
            if (is_operator(c) || c == ')') break;
            // A "(" turns the token so far into a function name; `call_function` starts with
            // `m_position` still on that "(".
            if (c == '(') return step::function;
        }
        op o{op_code::read_key};
        o.key = resolve_noting_unknown(m_token);
        emit(o);
        m_token.clear();
        return after_operand(msg_number);
    }

    step after_operator() {
        op o{op_code::set_operator};
        o.symbol = current_char();
        emit(o);
        ++m_position;
        if (at_end()) return fail(msg_after_operator);
        const char c = current_char();
        // A sign can't start an operand here: "1+-2" fails at the "-".
        if (is_digit(c)) return step::number;
        if (c == '(') return step::open;
        if (is_letter(c)) return step::identifier;
        if (c == '[') return step::history;
        return fail(msg_after_operator);
    }

    step open_parenthesis() {
        emit(op_code::open);
        // `m_depth` counts only grouping parentheses; a function call's "(" and ")" are consumed
        // by `call_function` without touching it.
        ++m_depth;
        ++m_position;
        if (at_end()) return fail(msg_after_open);
        const char c = current_char();
        if (is_digit(c)) return step::number;
        if (c == '[') return step::history;
        if (is_letter(c)) return step::identifier;
        if (c == '(') return step::open;
        return fail(msg_after_open);
    }

    step close_parenthesis() {
        ++m_position;
        // The position has already moved past the ")", so in "1)+(2" the unmatched ")" is reported
        // at position 2.
        if (m_depth == 0) return fail(msg_close);
        --m_depth;
        emit_at_position(op_code::close);
        if (at_end()) return step::done;
        const char c = current_char();
        if (is_operator(c)) return step::operator_;
        if (c == ')') return step::close;
        return fail(msg_after_close);
    }

    step read_history() {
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
            return out_of_range ? fail(msg_out_of_range, true) : fail(msg_offset);
        ++m_position; // past "]"
        m_token.clear();
        if (at_end() || !is_letter(current_char())) return fail(msg_after_history);
        // The shift op comes before the key or function it applies to, so "[-1]hz" gives a shift
        // of -1 followed by reading `hz`.
        op o{op_code::shift};
        o.value = offset;
        emit(o);
        return step::identifier;
    }

    /// An argument: a formula of its own, prepared here, evaluated by the steps at run time.
    /// A key as the formula reads it: a name that is no key stands for the sum `hz`, and is noted so
    /// that the user can be told.
    key_ref resolve_noting_unknown(std::string_view name) {
        if (const auto key = resolve_key(name)) return *key;
        // Every occurrence is appended, repeats included; `collect_unknown_keys` removes them when
        // the names are reported.
        m_program.unknown_keys.emplace_back(name);
        return resolve_key_or_sum(name);
    }

    std::size_t add_argument(std::string_view argument) {
        // A fresh compiler runs the whole-text checks on the argument too. A faulty argument does
        // not stop this pass; its failure stays in its own program.
        m_program.arguments.push_back(compiler(argument).compile_checked());
        // The argument's unknown names are met here, in the order of the text.
        const std::vector<std::string>& inner = m_program.arguments.back().unknown_keys;
        m_program.unknown_keys.insert(m_program.unknown_keys.end(), inner.begin(), inner.end());
        return m_program.arguments.size() - 1;
    }

    step call_function() {
        const std::string name = m_token;
        m_token.clear();
        function_kind kind;
        if (name == "max")
            kind = function_kind::max;
        else if (name == "min")
            kind = function_kind::min;
        else if (name == "mid")
            kind = function_kind::mid;
        else if (name == "abs")
            kind = function_kind::abs;
        else if (name == "getylz")
            kind = function_kind::getylz;
        else if (name == "getzf")
            kind = function_kind::getzf;
        else if (name == "getylzzf")
            kind = function_kind::getylzzf;
        else
            return fail(name + msg_function_missing);

        op begin{op_code::begin_call};
        begin.function = kind;
        emit(begin);
        ++m_position; // past "("
        for (;;) {
            // Arguments are split at whichever of the next "," and ")" comes first, without
            // nesting. In "max(abs(1),2)" the first ")" ends the call with the last argument
            // "abs(1". The pass then fails at the ",", since after a call only an operator or ")"
            // may follow.
            const std::string_view rest = std::string_view(text()).substr(m_position);
            const std::size_t comma = rest.find(',');
            const std::size_t close = rest.find(')');
            if (comma == std::string_view::npos && close == std::string_view::npos)
                return fail(msg_function_body);
            if (comma != std::string_view::npos && (close == std::string_view::npos || comma < close)) {
                op argument{op_code::call_argument};
                argument.function = kind;
                argument.position = m_position;
                argument.argument = add_argument(rest.substr(0, comma));
                emit(argument);
                m_position += comma + 1;
                continue;
            }
            const std::string_view last = rest.substr(0, close);
            op end{op_code::end_call_value};
            end.function = kind;
            end.position = m_position;
            if (kind == function_kind::getylz || kind == function_kind::getzf ||
                kind == function_kind::getylzzf) {
                // For these three functions the last argument is a key name, resolved directly
                // rather than compiled as a formula. Any earlier arguments are still compiled.
                end.code = op_code::end_call_key;
                end.key = resolve_noting_unknown(last);
            } else {
                end.argument = add_argument(last);
            }
            emit(end);
            m_position += close + 1;
            break;
        }
        return after_operand(msg_after_function);
    }

  public:
    /// The whole formula: the checks of the whole text first, then the pass.
    formula_program compile_checked() {
        const std::string& t = text();
        if (t.empty()) return failed_program(t, msg_empty, 0);
        // The length limit is checked before the space and count scans. The fault's position is
        // the limit, not the text length.
        if (t.size() > formula_length_limit) return failed_program(t, msg_too_long, formula_length_limit);
        if (const std::size_t space = t.find(' '); space != std::string::npos)
            return failed_program(t, msg_space, space);
        const auto count = [&](char c) { return std::count(t.begin(), t.end(), c); };
        // Only the counts are compared here, and order is left to the pass. For example, ")1("
        // passes this check and then fails at its first character.
        if (count('(') != count(')')) return failed_program(t, msg_parens, t.size());
        if (count('[') != count(']')) return failed_program(t, msg_brackets, t.size());
        return compile();
    }

  private:
    formula_program m_program;
    std::size_t m_position = 0;
    std::string m_token;
    int m_depth = 0;
    bool m_failed = false;
};

} // namespace

const std::string& prepared_formula::text() const {
    // A default-constructed `prepared_formula` has no program; the static empty string gives the
    // returned reference something to refer to.
    static const std::string none;
    return m_program ? m_program->text : none;
}

bool prepared_formula::fails_check() const {
    // A missing program counts as failing; `check_failure` then reports `msg_empty` at 0.
    return !m_program || m_program->ends_in_failure();
}

namespace {

/// Each name of the program's list (its arguments' names included where they were met) once.
void collect_unknown_keys(const formula_program& program, std::vector<std::string>& names) {
    for (const std::string& name : program.unknown_keys)
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

} // namespace

std::vector<std::string> prepared_formula::unknown_keys() const {
    std::vector<std::string> names;
    if (m_program) collect_unknown_keys(*m_program, names);
    return names;
}

std::string prepared_formula::unknown_key_warning() const {
    std::string text;
    for (const std::string& name : unknown_keys())
        text += (text.empty() ? "" : "；") + unknown_key_message(name);
    return text;
}

std::string unknown_key_message(std::string_view name) {
    return "未知指标 " + std::string(name) + "，按和值 hz 计算";
}

formula_result prepared_formula::check_failure() const {
    if (!m_program) return {false, 0, msg_empty, 0};
    if (!m_program->ends_in_failure()) return {true, 0, {}, 0};
    // In a failed program the last op is the `fail` op, and it holds the fault's position.
    return {false, 0, m_program->failure_message, m_program->ops.back().position};
}

prepared_formula formula_evaluator::prepare(std::string_view formula) {
    prepared_formula p;
    // The program is shared and const, so copies of a `prepared_formula` all read the same
    // compiled steps.
    p.m_program = std::make_shared<const formula_program>(compiler(formula).compile_checked());
    return p;
}

} // namespace ternivo
