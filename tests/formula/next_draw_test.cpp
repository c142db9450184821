#include "core/next_draw.h"
#include "formula/formula_engine.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

using namespace ternivo;
using ternivo::testing::rows_of;
using ternivo::testing::table_fixture;

namespace {

// Reads of every kind a formula makes: plain keys, keys of history indicators, shifts back and
// forward (clamped at the newest row), and the functions over derived series.
const std::vector<std::string> formulas = {
    "hz",           "kd+bai*100",          "[-1]hz+[+1]kd",     "[+3]hz",           "[-2]getylz(hz)+hz",
    "getylz(hzyl)", "getzf(kd)",           "getylzzf(hm)",      "getzf(hzyl)",      "getylzzf(kdzf)",
    "hmyl",         "max([-1]bai,[-2]ge)", "getylz(kd)*10+fgz", "bailwr+shilwr*10", "(hz+[-1]kd)%10",
};

std::vector<int> draws() {
    std::vector<int> out;
    for (int i = 0; i < 40; ++i)
        out.push_back((i * 379 + 58) % 1000);
    return out;
}

/// What each formula gives at `index` on the table as it is, with or without the next draw set.
std::vector<formula_result> evaluated(const history& table, std::size_t index, bool with_next = false) {
    formula_evaluator engine(table);
    if (with_next) engine.set_next_draw(empty_next_draw(table));
    std::vector<formula_result> out;
    for (const std::string& f : formulas)
        out.push_back(engine.evaluate_at(formula_evaluator::prepare(f), index));
    return out;
}

std::vector<formula_result> evaluated_with_next(const history& table, std::size_t index) {
    return evaluated(table, index, true);
}

/// The same formulas with an empty row actually put after the newest draw, in place of a stored
/// prediction row, and taken away again.
std::vector<formula_result> evaluated_on_added_row(draw_table& table, std::size_t index) {
    table_transaction undone(table);
    if (table.seek(prediction_qs)) table.delete_row();
    table.append();
    table.write(field::qs, prediction_qs);
    table.post();
    const history added(table.snapshot());
    return evaluated(added, index == static_cast<std::size_t>(-1) ? added.row_count() - 1 : index);
}

void expect_same(const std::vector<formula_result>& got, const std::vector<formula_result>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(formulas[i]);
        EXPECT_EQ(got[i].ok, expected[i].ok);
        EXPECT_EQ(got[i].value, expected[i].value);
        EXPECT_EQ(got[i].message, expected[i].message);
    }
}

constexpr std::size_t newest_row = static_cast<std::size_t>(-1);

} // namespace

TEST(NextDraw, FormulasSeeTheNextDrawAsAnEmptyRowAfterTheNewestWithoutAddingIt) {
    table_fixture f(draws());
    const auto before = rows_of(f.table);
    const std::uint64_t version = f.table.version();
    const next_draw next = empty_next_draw(f.draws());
    EXPECT_EQ(next.index, 40u);
    EXPECT_EQ(next.row.qs(), prediction_qs);
    EXPECT_EQ(next.row.hm(), 0);

    const auto at_next = evaluated_with_next(f.draws(), next.index);
    const auto at_newest = evaluated_with_next(f.draws(), 39);
    EXPECT_EQ(rows_of(f.table), before);
    EXPECT_EQ(f.table.version(), version);
    expect_same(at_next, evaluated_on_added_row(f.table, newest_row));
    // A forward shift from the newest draw reaches the next draw, as it reached the added row.
    expect_same(at_newest, evaluated_on_added_row(f.table, 39));
    EXPECT_EQ(rows_of(f.table), before);
}

TEST(NextDraw, TakesThePlaceOfAStoredPredictionRow) {
    table_fixture f(draws());
    f.table.append();
    f.table.write(field::qs, prediction_qs);
    f.table.write(field::hm, 321);
    f.table.write(field::bai, 3);
    f.table.write(field::shi, 2);
    f.table.write(field::ge, 1);
    f.table.post();
    const auto before = rows_of(f.table);

    const next_draw next = empty_next_draw(f.draws());
    EXPECT_EQ(next.index, 40u);
    EXPECT_EQ(next.row.hm(), 0); // the stored number is not the next draw's
    expect_same(evaluated_with_next(f.draws(), next.index), evaluated_on_added_row(f.table, newest_row));
    EXPECT_EQ(rows_of(f.table), before);
}

TEST(NextDraw, OfAnEmptyTableIsTheFirstRow) {
    table_fixture f;
    EXPECT_EQ(empty_next_draw(f.draws()).index, 0u);
    formula_evaluator engine(f.draws());
    engine.set_next_draw(empty_next_draw(f.draws()));
    const formula_result r = engine.evaluate_at(formula_evaluator::prepare("[-1]hz+getylz(kd)"), 0);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value, 0);
}
