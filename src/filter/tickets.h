#pragma once

#include "bet_set.h"
#include "value_lists.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo {

/// What one bet costs at the shop, in yuan.
inline constexpr int yuan_per_bet = 2;

/// The tickets a shop sells for the two games. Multiples and sums buy many bets on one ticket;
/// the singles buy one.
enum class ticket_kind {
    direct_multiple, ///< 直选复式: a digit set per position, every number of their product
    direct_sum,      ///< 直选和值: every number with one digit sum
    group3_multiple, ///< 组三复式: k digits, the k × (k − 1) 组三 groups of them
    group6_multiple, ///< 组六复式: k digits, the C(k, 3) 组六 groups of them
    group_sum,       ///< 组选和值: every 组三 and 组六 group with one digit sum
    group3_sum,      ///< 组三和值: every 组三 group with one digit sum
    group6_sum,      ///< 组六和值: every 组六 group with one digit sum
    direct_single,   ///< 直选单式: one number (also a 豹子 of a group list, which no group ticket buys)
    group3_single,   ///< 组三单式: one 组三 group
    group6_single,   ///< 组六单式: one 组六 group
};

struct ticket_kind_info {
    ticket_kind kind;
    std::string_view name;        ///< as the slip and ternivo-cli print it
    std::string_view object_name; ///< its tick on the slip; empty for a single, which is always sold
    bool group;                   ///< a ticket of group bets
};
inline constexpr std::array<ticket_kind_info, 10> ticket_kinds = {{
    {ticket_kind::direct_multiple, "直选复式", "cb_zhixfs", false},
    {ticket_kind::direct_sum, "直选和值", "cb_zhixhz", false},
    {ticket_kind::group3_multiple, "组三复式", "cb_z3fs", true},
    {ticket_kind::group6_multiple, "组六复式", "cb_z6fs", true},
    {ticket_kind::group_sum, "组选和值", "cb_zuxhz", true},
    {ticket_kind::group3_sum, "组三和值", "cb_z3hz", true},
    {ticket_kind::group6_sum, "组六和值", "cb_z6hz", true},
    {ticket_kind::direct_single, "直选单式", "", false},
    {ticket_kind::group3_single, "组三单式", "", true},
    {ticket_kind::group6_single, "组六单式", "", true},
}};

const ticket_kind_info& info_of(ticket_kind kind);
/// The kind with this name ("直选复式" ...), if any.
std::optional<ticket_kind> ticket_kind_named(std::string_view name);

/// The kinds a shop sells: all of them until one is switched off. Singles are always sold.
class ticket_kind_set {
  public:
    bool sells(ticket_kind kind) const;
    /// Switches a kind on or off; a single stays on.
    void set(ticket_kind kind, bool sold);
    bool operator==(const ticket_kind_set&) const = default;

  private:
    std::array<bool, ticket_kinds.size()> m_sold{true, true, true, true, true, true, true, true, true, true};
};

/// One ticket: its kind, what is written on it and the bets it buys.
struct ticket {
    ticket_kind kind = ticket_kind::direct_single;
    /// The digits or the sum: "152" (a single; a group as its digits ascending), "13/5/279" (the
    /// hundreds, tens and units digits of a 直选复式), "1234" (a group multiple), "13" (a sum).
    std::string text;
    /// The bets, ascending: the numbers, or for group bets the groups written with their digits
    /// ascending.
    std::vector<int> numbers;

    int bets() const { return static_cast<int>(numbers.size()); }
    int cost() const { return yuan_per_bet * bets(); }
};

/// The tickets that buy every number of a list once and nothing else, as few as the search finds.
/// For a group list (`group`) a number is its group: 321 and 123 are one bet, bought twice when
/// listed twice. A number listed twice is bought twice. Multiples and sums are tried largest first;
/// the numbers no ticket of a sold kind takes stay singles. The tickets come ordered by kind (the
/// order of `ticket_kinds`), each kind largest first.
std::vector<ticket> find_tickets(std::span<const int> numbers, bool group, const ticket_kind_set& sold);
std::vector<ticket> find_tickets(const bet_list& list, bet_type type, const ticket_kind_set& sold);

int total_bets(std::span<const ticket> tickets);
int total_cost(std::span<const ticket> tickets);

} // namespace ternivo
