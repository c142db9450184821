/*
 * Builds the two type-list grids: a header row, then one row per draw in the requested inclusive
 * row range, each row opening with two fixed cells. Every classification becomes a position_types,
 * holding class names and a 0-based class for each of the three position digits. type_text and
 * ratio_text turn it into a type cell and a ratio cell. List one classifies single digits with
 * small lambdas. List two reads family classes from the table and adds, per family, the digits the
 * next draw would place in each class, built by digits_by_class or from compute_cold_warm_hot.
 */
#include "type_lists.h"

#include "value_order.h"

#include "core/class_families.h"
#include "core/indicators.h"
#include "core/number_functions.h"

#include <cstdlib>
#include <string_view>
#include <vector>

namespace ternivo::views {

namespace {

/// Class names in ratio order and the class (0-based) of each position of a draw.
struct position_types {
    // Class names in the order the ratio lists them; a class value indexes this vector.
    std::vector<std::string_view> names;
    // A class outside the range of names marks a position in no named class: type_text skips it
    // and ratio_text counts it nowhere.
    std::array<int, 3> classes{};
};

std::array<int, 3> digits_of(const draw_row& r) {
    return {r.bai(), r.shi(), r.ge()};
}

/// A classification of single digits.
position_types by_digit(const draw_row& r, std::vector<std::string_view> names, int (*class_of)(int)) {
    // class_of must return an index into names, as each lambda in type_list_one does.
    position_types t{std::move(names), {}};
    const auto digits = digits_of(r);
    for (std::size_t p = 0; p < 3; ++p)
        t.classes[p] = class_of(digits[p]);
    return t;
}

/// The classes of a family at row `index`.
position_types by_family(const history& table, std::size_t index, class_family family) {
    position_types t;
    for (const std::string_view name : info(family).class_names)
        t.names.push_back(name);
    for (int p = 1; p <= 3; ++p)
        t.classes[static_cast<std::size_t>(p - 1)] = position_class(table, index, family, p) - 1;
    return t;
}

// Joins one class name per position in position order: digits 7, 2, 9 under 大/小 have classes 0, 1,
// 0 and give "大小大".
std::string type_text(const position_types& t) {
    std::string text;
    for (const int c : t.classes)
        if (c >= 0 && static_cast<std::size_t>(c) < t.names.size())
            text += t.names[static_cast<std::size_t>(c)];
    return text;
}

// Counts positions per class in names order, joined by colons: classes 0, 1, 0 over two names give
// "2:1". A class with no position still shows 0, so the text has one number per name.
std::string ratio_text(const position_types& t) {
    std::string text;
    for (std::size_t k = 0; k < t.names.size(); ++k) {
        int n = 0;
        for (const int c : t.classes)
            n += c == static_cast<int>(k);
        if (k > 0) text += ":";
        text += std::to_string(n);
    }
    return text;
}

list_cell plain(std::string text, colour fill, colour ink = colours::black) {
    return {std::move(text), fill, ink, std::nullopt, {}};
}

std::vector<list_cell> header_row(std::initializer_list<const char*> headings) {
    std::vector<list_cell> row;
    for (const char* heading : headings)
        row.push_back(plain(heading, list_colours::header));
    return row;
}

/// The first two cells of a data row: the draw number and the number.
std::vector<list_cell> row_start(const draw_row& r, colour fill) {
    return {plain(std::to_string(r.qs()), fill, list_colours::draw_number),
            plain(pad3(r.hm()), fill, list_colours::drawn_number)};
}

// Each classification takes two adjacent columns, the type cell and then its ratio.
void add_types(std::vector<list_cell>& row, const position_types& t, colour fill) {
    row.push_back(type_cell(type_text(t), fill));
    row.push_back(plain(ratio_text(t), fill));
}

std::array<std::string, 3>
digits_by_class(int (*class_of)(int digit, const std::array<int, 3>& drawn, const std::array<int, 3>& before),
                const std::array<int, 3>& drawn, const std::array<int, 3>& before) {
    std::array<std::string, 3> digits;
    // Digits are visited 0 to 9, so each class's string comes out ascending; class_of must return
    // 0, 1 or 2, since its result indexes the array.
    for (int d = 0; d <= 9; ++d)
        digits[static_cast<std::size_t>(class_of(d, drawn, before))] += static_cast<char>('0' + d);
    return digits;
}

bool among(int d, const std::array<int, 3>& digits) {
    return d == digits[0] || d == digits[1] || d == digits[2];
}

// The cursor lands on the last row's first scrolling column; the header row keeps row_count above
// zero.
list_grid finished(list_grid grid, int fixed_columns) {
    grid.fixed_columns = fixed_columns;
    grid.cursor_row = grid.row_count() - 1;
    grid.cursor_column = fixed_columns;
    return grid;
}

} // namespace

list_grid type_list_one(const history& table, const list_rows& rows) {
    list_grid grid;
    grid.rows.push_back(header_row({"期号", "开奖号", "大小类型", "大小比", "大中小类型", "大中小比",
                                    "奇偶类型", "奇偶比", "质合类型", "质合比", "012路类型", "012路比"}));
    // rows.first and rows.last are both included; each row gets 2 + 5 × 2 = 12 cells to match the
    // header.
    for (std::size_t i = rows.first; i <= rows.last; ++i) {
        const draw_row& r = table.row(i);
        const colour fill = number_form_fill(r.hm());
        std::vector<list_cell> row = row_start(r, fill);
        add_types(row, by_digit(r, {"大", "小"}, [](int d) { return d >= 5 ? 0 : 1; }), fill);
        // 7 to 9 are 大, 3 to 6 are 中, 0 to 2 are 小.
        add_types(row, by_digit(r, {"大", "中", "小"}, [](int d) { return d >= 7   ? 0
                                                                          : d >= 3 ? 1
                                                                                   : 2; }),
                  fill);
        add_types(row, by_digit(r, {"奇", "偶"}, [](int d) { return d % 2 != 0 ? 0 : 1; }), fill);
        // is_prime_value counts 1 as 质 and 0 as 合.
        add_types(row, by_digit(r, {"质", "合"}, [](int d) { return is_prime_value(d) ? 0 : 1; }), fill);
        // The road names of the type cell; the ratio counts roads 0, 1 and 2.
        add_types(row, by_digit(r, {"零", "壹", "贰"}, [](int d) { return d % 3; }), fill);
        // For 368 the roads are 0, 0 and 2, giving "零零贰" and "2:0:1".
        grid.rows.push_back(std::move(row));
    }
    return finished(std::move(grid), 2);
}

std::array<std::string, 3> next_draw_lgc_digits(const history& table, std::size_t index) {
    if (index == 0) return {};
    // Classes 1 邻, 2 孤, 3 传 of a digit drawn after this draw.
    return digits_by_class(
        [](int d, const std::array<int, 3>& drawn, const std::array<int, 3>&) {
            // A drawn digit is 传 (index 2) whatever its neighbours.
            if (among(d, drawn)) return 2;
            for (const int x : drawn) {
                const int diff = std::abs(d - x);
                // A difference of 9 joins 0 and 9 as neighbours. After 159 the result is "02468"
                // 邻, "37" 孤 and "159" 传.
                if (diff == 1 || diff == 9) return 0;
            }
            return 1;
        },
        digits_of(table.row(index)), {});
}

std::array<std::string, 3> next_draw_fgz_digits(const history& table, std::size_t index) {
    // Row 0 has no draw before it, and this guard keeps index - 1 below from wrapping.
    if (index == 0) return {};
    // Classes 1 复, 2 隔, 3 中 of a digit drawn after this draw.
    return digits_by_class(
        [](int d, const std::array<int, 3>& drawn, const std::array<int, 3>& before) {
            // 复 if drawn in this draw, 隔 if drawn only in the draw before, else 中: after 345 then
            // 123 the strings are "123", "45" and "06789".
            return among(d, drawn) ? 0 : among(d, before) ? 1 : 2;
        },
        digits_of(table.row(index)), digits_of(table.row(index - 1)));
}

std::array<std::string, 3> next_draw_lwr_digits(const history& table, std::size_t index,
                                                const lwr_settings& settings) {
    // The next draw is judged on the W draws before it, which end with this one.
    const lwr_classes classes = compute_cold_warm_hot(table, index + 1, settings);
    std::array<std::string, 3> digits;
    for (int d = 0; d <= 9; ++d) {
        const int c = classes[static_cast<std::size_t>(d)];
        // Classes are 1-based; a digit with any other class value is left out of all three
        // strings.
        if (c >= 1 && c <= 3) digits[static_cast<std::size_t>(c - 1)] += static_cast<char>('0' + d);
    }
    return digits;
}

list_grid type_list_two(const history& table, const list_rows& rows, const lwr_settings& settings) {
    list_grid grid;
    grid.rows.push_back(header_row({"期号", "开奖号", "邻孤传类型", "邻孤传比", "下期邻号", "下期孤号",
                                    "下期传号", "复隔中类型", "复隔中比", "下期复号", "下期隔号", "下期中号",
                                    "冷温热类型", "冷温热比", "下期冷号", "下期温号", "下期热号"}));
    // Each row gets 2 + 3 × (2 + 3) = 17 cells: per family the type, the ratio and the three
    // next-draw digit strings, matching the header.
    for (std::size_t i = rows.first; i <= rows.last; ++i) {
        const draw_row& r = table.row(i);
        const colour fill = number_form_fill(r.hm());
        std::vector<list_cell> row = row_start(r, fill);
        // Families are listed in column order, and their next-draw digits are all computed before
        // the loop appends cells.
        const struct {
            class_family family;
            std::array<std::string, 3> next;
        } families[] = {
            {class_family::lgc, next_draw_lgc_digits(table, i)},
            {class_family::fgz, next_draw_fgz_digits(table, i)},
            {class_family::lwr, next_draw_lwr_digits(table, i, settings)},
        };
        for (const auto& f : families) {
            add_types(row, by_family(table, i, f.family), fill);
            for (const std::string& digits : f.next)
                row.push_back(plain(digits, fill));
        }
        grid.rows.push_back(std::move(row));
    }
    return finished(std::move(grid), 2);
}

} // namespace ternivo::views
