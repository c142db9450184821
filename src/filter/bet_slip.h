#pragma once

#include "bet_set.h"
#include "tickets.h"
#include "upload_files.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo {

class history;

inline constexpr std::string_view bet_slip_caption = "投注单";
inline constexpr std::array<std::string_view, 4> ticket_grid_headers = {"种类", "号码或和值", "注数", "金额"};

/// The draw a slip is most likely for: the one after the newest draw of the table; nothing for an
/// empty table.
std::optional<int> following_draw_number(const history& table);

/// The bet slip (投注单) of a number list: the tickets that buy it, the kinds the shop sells, the
/// upload files for betting sites and what a printed slip shows.
class bet_slip {
  public:
    /// Takes the list the tickets are for (the filter's result) and finds its tickets.
    void set_list(const bet_list& list, bet_type type);
    const std::vector<int>& numbers() const { return m_numbers; }
    bet_type type() const { return m_type; }
    bool group() const { return m_type != bet_type::single; }

    /// The kinds of ticket that can be switched off for this list's bet type (direct or group).
    std::vector<ticket_kind_info> switchable_kinds() const;
    const ticket_kind_set& sold() const { return m_sold; }
    /// Switches a kind on or off and finds the tickets again.
    void set_sold(ticket_kind kind, bool sold);

    const std::vector<ticket>& tickets() const { return m_tickets; }
    /// Each ticket as the grid shows it: kind, digits or sum, bets, cost ("12元").
    std::vector<std::array<std::string, 4>> ticket_rows() const;
    /// "合计：T张票，B注，C元".
    std::string total_text() const;

    /// The draw written on the slip ("2026225", as the user typed it).
    const std::string& draw() const { return m_draw; }
    void set_draw(std::string draw) { m_draw = std::move(draw); }
    /// The printed slip's heading: "GAME 第DRAW期 投注单", or without the draw when none is set.
    std::string heading(std::string_view game_name) const;

    /// 导出投注文件: the list's numbers one a line; the files written.
    std::vector<std::filesystem::path> export_upload(const std::filesystem::path& chosen,
                                                     const upload_options& options) const;

  private:
    void find();

    std::vector<int> m_numbers;
    bet_type m_type = bet_type::single;
    ticket_kind_set m_sold;
    std::vector<ticket> m_tickets;
    std::string m_draw;
};

} // namespace ternivo
