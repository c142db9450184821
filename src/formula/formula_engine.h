#pragma once

#include "core/draw_table.h"
#include "core/next_draw.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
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

/// The longest formula text (in bytes) the checker reads; a longer one fails at once.
inline constexpr std::size_t formula_length_limit = std::size_t{64} << 10;

/// The warning for a name in a formula that is no indicator key: "未知指标 zzz，按和值 hz 计算".
std::string unknown_key_message(std::string_view name);

struct formula_program;
namespace formula_steps {
enum class function_kind : std::uint8_t;
}

/// A formula read once: the outcome of its checks and the steps of its evaluation, with every
/// indicator key resolved. It evaluates at any row without reading the text again, so a loop over
/// the history checks the formula once. A formula whose text fails a check fails the same way at
/// every row; only a division by zero depends on the row.
class prepared_formula {
  public:
    prepared_formula() = default;

    const std::string& text() const;
    /// True when the text fails a check, at whatever row it is evaluated.
    bool fails_check() const;
    /// The check's failure (message and position) when `fails_check()`.
    formula_result check_failure() const;
    /// The names the formula reads that are no indicator key, each once in the order met (function
    /// arguments included). Each evaluates as the sum `hz`, which stored formulas may rely on, so
    /// they are no failure; the user is told.
    std::vector<std::string> unknown_keys() const;
    /// "未知指标 zzz，按和值 hz 计算" for each unknown key, joined by "；"; empty when there is none.
    std::string unknown_key_warning() const;

  private:
    friend class formula_evaluator;
    std::shared_ptr<const formula_program> m_program;
};

/// The formula object: evaluates a prepared formula at a row of the draws in one left-to-right
/// pass, operators strictly left to right, parentheses grouping; history references read the rows
/// around it. It only reads the draws.
class formula_evaluator {
  public:
    explicit formula_evaluator(const history& draws) : m_table(draws) {}

    /// Reads and checks a formula once, for evaluation at many rows.
    static prepared_formula prepare(std::string_view formula);
    /// The value of a prepared formula at row `index` (0 = oldest). `index` must be a row of the
    /// draws, or the index of the next draw when one is set.
    formula_result evaluate_at(const prepared_formula& formula, std::size_t index);

    /// Makes the next draw a row the formulas can be evaluated at and read (a forward shift from
    /// the newest draw reaches it), without adding it to the table. Rows from its index on are not
    /// read any more.
    void set_next_draw(next_draw next) { m_next = std::move(next); }

    /// Makes `test` and its omission and amplitudes read this series (a row past its end reads 0)
    /// instead of the table's scratch field, so that an analysed formula can read the values it gave
    /// the rows before. The series must outlive the evaluations; `nullopt` reads the table again.
    void set_analysed_series(std::optional<std::span<const std::int32_t>> series) { m_analysed = series; }

  private:
    formula_result run(const formula_program& program, std::size_t anchor, bool& arithmetic_fault);
    /// The row count including the next draw when one is set.
    std::size_t rows() const { return m_next ? m_next->index + 1 : m_table.row_count(); }
    bool at_next(std::size_t row) const { return m_next && row == m_next->index; }
    /// An indicator's value at `row`: the next draw's, the analysed series' or the table's.
    std::int32_t key_value(key_ref key, std::size_t row) const;
    /// getylz, getzf or getylzzf of an indicator at `row`.
    std::int32_t key_function_value(formula_steps::function_kind function, key_ref key,
                                    std::size_t row) const;

    const history& m_table;
    /// Parentheses open in the runs under way (function arguments run on top of their caller).
    struct open_frame {
        std::int32_t accumulator;
        char op;
    };
    std::vector<open_frame> m_open_frames;
    std::optional<next_draw> m_next;
    std::optional<std::span<const std::int32_t>> m_analysed;
};

} // namespace ternivo
