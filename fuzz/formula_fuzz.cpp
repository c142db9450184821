// Feeds arbitrary text to the formula engine on a small table: it must never crash and must always
// leave the cursor on the row where the pass began.
#include "core/draw_table.h"
#include "core/draw_text_file.h"
#include "core/error.h"
#include "formula/formula_engine.h"
#include "support/temp_folder.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

ternivo::draw_table& fuzz_table() {
    static const ternivo::testing::temp_folder folder;
    static ternivo::draw_table* table = [] {
        auto* t = new ternivo::draw_table;
        t->open(folder / "database", "3dbasedata.db");
        ternivo::fill_demo_draws(*t, 40, 99, {});
        return t;
    }();
    return *table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ternivo::draw_table& table = fuzz_table();
    // The first byte picks the anchor row, so that both ends of the table get walked from.
    const std::size_t anchor = size > 0 ? data[0] % table.row_count() : 0;
    table.first();
    table.move_by(static_cast<int>(anchor));
    const std::string_view formula(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
                                   size > 0 ? size - 1 : 0);
    ternivo::formula_evaluator engine(table);
    try {
        engine.check_and_evaluate(formula);
    } catch (const ternivo::error&) {
        std::abort(); // the engine reports failures as values, never as exceptions on a valid table
    }
    if (table.cursor() != anchor || table.state() != ternivo::edit_state::browse) std::abort();
    return 0;
}
