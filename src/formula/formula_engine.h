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
    draw_table& m_table;
    std::string m_message;
};

} // namespace ternivo
