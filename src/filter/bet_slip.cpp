/*
 * Keeps a bet slip: the number list, its bet type, which ticket kinds are sold, and the draw text.
 * find() recomputes the tickets whenever set_list or set_sold changes their inputs, so tickets(),
 * ticket_rows() and total_text() always match the latest of those calls. set_draw only touches the
 * heading. Export writes the numbers alone.
 */
#include "bet_slip.h"

#include "core/draw_row.h"
#include "core/draw_table.h"
#include "core/text_values.h"

namespace ternivo {

// Walks from the last row backwards and skips reserved draw numbers. It answers one past the first
// real one, and nothing when the table is empty or every row is reserved.
std::optional<int> following_draw_number(const history& table) {
    const auto rows = table.rows();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (!is_reserved_qs(row->qs())) return row->qs() + 1;
    return std::nullopt;
}

// The numbers are copied out of the list. The type decides group(), which both find() and
// switchable_kinds() use.
void bet_slip::set_list(const bet_list& list, bet_type type) {
    m_numbers = list.numbers();
    m_type = type;
    find();
}

// Kinds with an empty object name are never offered. The rest must belong to the same side (group
// or direct) as the list.
std::vector<ticket_kind_info> bet_slip::switchable_kinds() const {
    std::vector<ticket_kind_info> kinds;
    for (const ticket_kind_info& k : ticket_kinds)
        if (!k.object_name.empty() && k.group == group()) kinds.push_back(k);
    return kinds;
}

void bet_slip::set_sold(ticket_kind kind, bool sold) {
    m_sold.set(kind, sold);
    find();
}

void bet_slip::find() {
    m_tickets = find_tickets(m_numbers, group(), m_sold);
}

std::vector<std::array<std::string, 4>> bet_slip::ticket_rows() const {
    std::vector<std::array<std::string, 4>> rows;
    for (const ticket& t : m_tickets)
        rows.push_back({std::string(info_of(t.kind).name), t.text, std::to_string(t.bets()),
                        std::to_string(t.cost()) + "元"});
    return rows;
}

std::string bet_slip::total_text() const {
    return "合计：" + std::to_string(m_tickets.size()) + "张票，" + std::to_string(total_bets(m_tickets)) +
           "注，" + std::to_string(total_cost(m_tickets)) + "元";
}

// The draw is trimmed first, so a blank draw drops the whole " 第…期" part. " 123 " gives "GAME
// 第123期 投注单".
std::string bet_slip::heading(std::string_view game_name) const {
    const std::string draw = trim_blanks(m_draw);
    return std::string(game_name) + (draw.empty() ? "" : " 第" + draw + "期") + " " +
           std::string(bet_slip_caption);
}

// Only the numbers are passed, not the bet type or the tickets.
std::vector<std::filesystem::path> bet_slip::export_upload(const std::filesystem::path& chosen,
                                                           const upload_options& options) const {
    return write_upload_files(chosen, m_numbers, options);
}

} // namespace ternivo
