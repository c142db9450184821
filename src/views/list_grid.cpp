#include "list_grid.h"

#include "core/number_functions.h"

#include <algorithm>

namespace ternivo::views {

namespace {

/// The classes of the type cells, three to a family in the order green, blue, red; 奇 偶 质 合
/// continue the cycle, so that 合 is green again.
constexpr std::string_view character_colour_string = "邻孤传复中隔冷温热零壹贰小中大奇偶质合";
constexpr colour character_cycle[3] = {colours::green, colours::blue, colours::red};

std::uint32_t rgb_of(colour c) {
    return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

} // namespace

std::optional<list_rows> rows_between(const history& table, std::int32_t from_qs, std::int32_t to_qs) {
    if (!table.is_open()) return std::nullopt;
    const auto first = table.find(from_qs);
    if (!first) return std::nullopt;
    const auto last = table.find(to_qs);
    // The walk runs forward from the start until it meets the end draw or the end of the table.
    if (!last || *last < *first) return list_rows{*first, table.row_count() - 1};
    return list_rows{*first, *last};
}

std::string tab_separated_text(const list_grid& grid) {
    std::string text;
    for (const auto& row : grid.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) text += '\t';
            text += row[c].text;
        }
        text += '\n';
    }
    return text;
}

sheet_rows sheet_of(const list_grid& grid) {
    sheet_rows rows;
    rows.reserve(grid.rows.size());
    for (const auto& row : grid.rows) {
        auto& out = rows.emplace_back();
        out.reserve(row.size());
        for (const list_cell& cell : row) {
            // A circled digit shows the circle's colour behind it.
            const colour fill = cell.circle.value_or(cell.fill);
            const colour ink = cell.character_inks.empty() ? cell.ink : cell.character_inks.front();
            out.push_back({cell.text, rgb_of(fill), rgb_of(ink)});
        }
    }
    return rows;
}

std::string csv_text(const list_grid& grid) {
    return ternivo::csv_text(sheet_of(grid));
}

std::vector<std::string_view> utf8_characters(std::string_view text) {
    std::vector<std::string_view> characters;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        length = std::min(length, text.size() - i);
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

colour type_character_colour(std::string_view character) {
    std::size_t index = 0;
    for (const std::string_view c : utf8_characters(character_colour_string)) {
        if (c == character) return character_cycle[index % 3];
        ++index;
    }
    return colours::black;
}

list_cell type_cell(std::string text, colour fill) {
    list_cell cell{std::move(text), fill, colours::black, std::nullopt, {}};
    for (const std::string_view c : utf8_characters(cell.text))
        cell.character_inks.push_back(type_character_colour(c));
    return cell;
}

colour number_form_fill(int number) {
    switch (number_form(number)) {
    case 2:
        return list_colours::pair_number;
    case 1:
        return list_colours::triple_number;
    default:
        return colours::white;
    }
}

} // namespace ternivo::views
