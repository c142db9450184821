/*
 * Tests shift_formula, which rewrites a formula to read rows earlier. Each term outside function
 * arguments gets a history prefix, or has the shift added to the one it has, while plain numbers
 * are left alone. The second test checks by value that the shifted formula at row i equals the
 * original at row i minus the shift.
 */
#include "formula/formula_engine.h"
#include "formula/formula_shift.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

using namespace ternivo;
using ternivo::testing::table_fixture;

TEST(FormulaShift, EveryTermOutsideFunctionArgumentsIsMoved) {
    struct {
        const char* formula;
        int rows;
        const char* shifted; // "" when the formula fails the checks
    } cases[] = {
        {"hz", -1, "[-1]hz"},
        {"hz", -10, "[-10]hz"},
        {"bai+ge*2", -2, "[-2]bai+[-2]ge*2"},
        {"hz+[-2]kd", -1, "[-1]hz+[-3]kd"},
        {"[1]hz", -1, "[0]hz"},
        {"(bai+shi)%10", -3, "([-3]bai+[-3]shi)%10"},
        {"max(bai,[-1]ge)-min(bai,shi)", -1, "[-1]max(bai,[-1]ge)-[-1]min(bai,shi)"},
        {"[-2]getylz(hz)+c3yshe", -1, "[-3]getylz(hz)+[-1]c3yshe"},
        {"7", -1, "7"},
        {"hz+", -1, ""},
        {"012ltz", -1, ""},
    };
    for (const auto& c : cases) {
        // No value is returned when the formula fails the checks. A prefix is summed with the
        // shift, so [1]hz moved by -1 gives [0]hz, and terms inside max(...) or getylz(...) keep
        // their own prefixes.
        const auto shifted = shift_formula(c.formula, c.rows);
        if (std::string(c.shifted).empty()) {
            EXPECT_FALSE(shifted.has_value()) << c.formula;
        } else {
            ASSERT_TRUE(shifted.has_value()) << c.formula;
            EXPECT_EQ(*shifted, c.shifted) << c.formula;
        }
    }
}

TEST(FormulaShift, AShiftedFormulaGivesTheValueOfEarlierDraws) {
    table_fixture f({123, 456, 709, 381, 562, 840, 17});
    formula_evaluator engine(f.draws());
    for (const char* formula :
         {"bai*100+hz", "max(bai,shi,ge)-min(bai,shi,ge)", "(hz+[-1]kd)%7", "getylz(hw)"}) {
        for (int rows = 1; rows <= 3; ++rows) {
            // The shifted text is dereferenced without a check; every formula here passes the
            // checks.
            const prepared_formula shifted = formula_evaluator::prepare(*shift_formula(formula, -rows));
            const prepared_formula original = formula_evaluator::prepare(formula);
            // Rows begin at the shift, so the original is read at a real row rather than at a
            // clamped one.
            for (std::size_t i = static_cast<std::size_t>(rows); i < f.table.row_count(); ++i)
                EXPECT_EQ(engine.evaluate_at(shifted, i).value,
                          engine.evaluate_at(original, i - static_cast<std::size_t>(rows)).value)
                    << formula << " " << rows << " at " << i;
        }
    }
}
