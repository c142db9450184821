#include "tickets.h"

#include "core/number_functions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cstdint>
#include <functional>

namespace ternivo {

namespace {

/// A set of digits: bit d for the digit d.
using digits = std::uint16_t;
constexpr digits all_digits = 0x3FF;

constexpr digits bit(int d) {
    return static_cast<digits>(1u << d);
}
/// The size of every digit set, looked up: the box search counts sets in its innermost loops.
constexpr std::array<std::uint8_t, 1024> digit_counts = [] {
    std::array<std::uint8_t, 1024> counts{};
    for (std::size_t set = 0; set < counts.size(); ++set)
        counts[set] = static_cast<std::uint8_t>(std::popcount(set));
    return counts;
}();
int count_of(digits d) {
    return digit_counts[d];
}
bool holds(digits set, int d) {
    return (set >> d) & 1u;
}
std::string digit_text(digits set) {
    std::string text;
    for (int d = 0; d < 10; ++d)
        if (holds(set, d)) text += static_cast<char>('0' + d);
    return text;
}

/// Numbers 0..999; in a group list each group by its number with the digits ascending.
using number_set = std::bitset<1000>;

int digit_sum(int n) {
    return n / 100 + n / 10 % 10 + n % 10;
}

/// The numbers of each digit sum, and the 组三 and 组六 groups of each (digits ascending).
struct sum_tables {
    std::array<std::vector<int>, 28> direct;
    std::array<std::vector<int>, 28> group3;
    std::array<std::vector<int>, 28> group6;
    std::array<std::vector<int>, 28> groups; ///< 组三 and 组六 together, ascending

    sum_tables() {
        for (int n = 0; n < 1000; ++n) {
            const auto s = static_cast<std::size_t>(digit_sum(n));
            direct[s].push_back(n);
            if (sorted_number(n) != n) continue;
            const int form = number_form(n);
            if (form == 2) group3[s].push_back(n);
            if (form == 0) group6[s].push_back(n);
            if (form != 1) groups[s].push_back(n);
        }
    }
};
const sum_tables& sums() {
    static const sum_tables tables;
    return tables;
}

/// A ticket the search may buy next.
struct offer {
    ticket_kind kind = ticket_kind::direct_single;
    std::string text;
    std::vector<int> numbers;

    int bets() const { return static_cast<int>(numbers.size()); }
};

bool all_left(const number_set& left, const std::vector<int>& numbers) {
    return std::all_of(numbers.begin(), numbers.end(),
                       [&](int n) { return left.test(static_cast<std::size_t>(n)); });
}

/// The largest sum ticket of `kind` whose every bet is left (two bets at least).
std::optional<offer> best_sum(const number_set& left, ticket_kind kind,
                              const std::array<std::vector<int>, 28>& of_sum) {
    std::optional<offer> best;
    for (std::size_t s = 0; s < of_sum.size(); ++s) {
        const std::vector<int>& numbers = of_sum[s];
        if (numbers.size() < 2 || (best && numbers.size() <= best->numbers.size())) continue;
        if (all_left(left, numbers)) best = offer{kind, std::to_string(s), numbers};
    }
    return best;
}

// --- 直选复式: the largest product of three digit sets among the numbers left

/// Searches the hundreds digit sets depth first; for each, the units digit sets, the tens digits
/// then being those that go with every chosen hundreds and units digit. A branch is cut as soon as
/// the most it could hold is no more than the best product found, and the search ends when a
/// product reaches `ceiling`, the most the numbers can hold (known from an earlier search: taking
/// numbers away never makes a product larger).
class box_search {
  public:
    explicit box_search(const number_set& left) {
        for (int n = 0; n < 1000; ++n)
            if (left.test(static_cast<std::size_t>(n))) m_units[n / 100][n / 10 % 10] |= bit(n % 10);
    }

    std::optional<offer> largest(int ceiling) {
        m_ceiling = ceiling;
        search_hundreds(0, 0, {}, 0);
        if (m_best_volume < 2) return std::nullopt;
        offer o{ticket_kind::direct_multiple,
                digit_text(m_hundreds) + "/" + digit_text(m_tens) + "/" + digit_text(m_units_best),
                {}};
        for (int a = 0; a < 10; ++a)
            for (int b = 0; b < 10; ++b)
                for (int c = 0; c < 10; ++c)
                    if (holds(m_hundreds, a) && holds(m_tens, b) && holds(m_units_best, c))
                        o.numbers.push_back(100 * a + 10 * b + c);
        return o;
    }

  private:
    /// `units[b]`: the units digits that go with the tens digit b and every hundreds digit of `a`;
    /// `pairs` counts them all.
    void search_hundreds(digits a, int from, const std::array<digits, 10>& units, int pairs_of_a) {
        if (a != 0 && count_of(a) * pairs_of_a > m_best_volume) search_units_of(a, units);
        for (int d = from; d < 10 && m_best_volume < m_ceiling; ++d) {
            std::array<digits, 10> next{};
            int pairs = 0; // tens and units digits that go together with every hundreds digit
            for (int b = 0; b < 10; ++b) {
                next[b] = (a != 0 ? units[b] : all_digits) & m_units[d][b];
                pairs += count_of(next[b]);
            }
            // More hundreds digits only take pairs away: a product here holds at most this much.
            const int most_hundreds = count_of(a) + 1 + (9 - d);
            if (most_hundreds * pairs <= m_best_volume) continue;
            search_hundreds(a | bit(d), d + 1, next, pairs);
        }
    }

    void search_units_of(digits a, const std::array<digits, 10>& units) {
        std::array<digits, 10> tens_of{}; // the tens digits that go with each units digit
        for (int b = 0; b < 10; ++b)
            for (int c = 0; c < 10; ++c)
                if (holds(units[b], c)) tens_of[c] |= bit(b);
        search_units(a, 0, 0, all_digits, tens_of);
    }

    void search_units(digits a, digits c, int from, digits tens, const std::array<digits, 10>& tens_of) {
        const int ka = count_of(a);
        if (c != 0 && ka * count_of(tens) * count_of(c) > m_best_volume) {
            m_best_volume = ka * count_of(tens) * count_of(c);
            m_hundreds = a;
            m_tens = tens;
            m_units_best = c;
        }
        for (int d = from; d < 10 && m_best_volume < m_ceiling; ++d) {
            const digits next = tens & tens_of[d];
            if (next == 0 || ka * count_of(next) * (count_of(c) + 1 + (9 - d)) <= m_best_volume) continue;
            search_units(a, c | bit(d), d + 1, next, tens_of);
        }
    }

    std::array<std::array<digits, 10>, 10> m_units{};
    int m_best_volume = 1; // a product of one number is a single
    int m_ceiling = 1000;
    digits m_hundreds = 0;
    digits m_tens = 0;
    digits m_units_best = 0;
};

// --- group multiples

int group3_of(int pair, int single) {
    return sorted_number(110 * pair + single);
}

/// 组三复式: the most digits whose every 组三 group is left (two digits at least).
std::optional<offer> best_group3_multiple(const number_set& left) {
    std::array<digits, 10> singles{}; // per pair digit, the single digits of the groups left, and itself
    for (int p = 0; p < 10; ++p) {
        singles[p] = bit(p);
        for (int s = 0; s < 10; ++s)
            if (s != p && left.test(static_cast<std::size_t>(group3_of(p, s)))) singles[p] |= bit(s);
    }
    digits best = 0;
    for (digits set = 1; set <= all_digits; ++set) {
        if (count_of(set) < 2 || count_of(set) <= count_of(best)) continue;
        bool whole = true;
        for (int p = 0; p < 10 && whole; ++p)
            whole = !holds(set, p) || (singles[p] & set) == set;
        if (whole) best = set;
    }
    if (best == 0) return std::nullopt;
    offer o{ticket_kind::group3_multiple, digit_text(best), {}};
    for (int p = 0; p < 10; ++p)
        for (int s = 0; s < 10; ++s)
            if (p != s && holds(best, p) && holds(best, s)) o.numbers.push_back(group3_of(p, s));
    std::sort(o.numbers.begin(), o.numbers.end());
    return o;
}

/// 组六复式: the most digits whose every 组六 group is left (four digits at least: three are a single).
std::optional<offer> best_group6_multiple(const number_set& left) {
    const auto has = [&](int x, int y, int z) {
        return left.test(static_cast<std::size_t>(sorted_number(100 * x + 10 * y + z)));
    };
    digits best = 0;
    // Digits are added in ascending order; a set missing a group stays so with more digits.
    const std::function<void(digits, int)> grow = [&](digits set, int from) {
        if (count_of(set) > count_of(best)) best = set;
        for (int d = from; d < 10; ++d) {
            if (count_of(set) + 1 + (9 - d) <= count_of(best)) return;
            bool whole = true;
            for (int x = 0; x < d && whole; ++x)
                for (int y = x + 1; y < d && whole; ++y)
                    whole = !holds(set, x) || !holds(set, y) || has(x, y, d);
            if (whole) grow(set | bit(d), d + 1);
        }
    };
    grow(0, 0);
    if (count_of(best) < 4) return std::nullopt;
    offer o{ticket_kind::group6_multiple, digit_text(best), {}};
    for (int x = 0; x < 10; ++x)
        for (int y = x + 1; y < 10; ++y)
            for (int z = y + 1; z < 10; ++z)
                if (holds(best, x) && holds(best, y) && holds(best, z))
                    o.numbers.push_back(100 * x + 10 * y + z);
    return o;
}

// --- the search

/// The largest offer of a kind among the numbers left, given the most it can hold (the size of its
/// last offer: taking numbers away makes no offer larger).
using offer_maker = std::function<std::optional<offer>(const number_set&, int ceiling)>;

struct offer_source {
    ticket_kind kind;
    bool sum;
    offer_maker make;
};

offer_maker sum_maker(ticket_kind kind, const std::array<std::vector<int>, 28>& of_sum) {
    return [kind, &of_sum](const number_set& left, int) { return best_sum(left, kind, of_sum); };
}

std::vector<offer_source> offer_sources(bool group) {
    const sum_tables& t = sums();
    if (!group)
        return {
            {ticket_kind::direct_multiple, false,
             [](const number_set& left, int ceiling) { return box_search(left).largest(ceiling); }},
            {ticket_kind::direct_sum, true, sum_maker(ticket_kind::direct_sum, t.direct)},
        };
    return {
        {ticket_kind::group3_multiple, false,
         [](const number_set& left, int) { return best_group3_multiple(left); }},
        {ticket_kind::group6_multiple, false,
         [](const number_set& left, int) { return best_group6_multiple(left); }},
        {ticket_kind::group_sum, true, sum_maker(ticket_kind::group_sum, t.groups)},
        {ticket_kind::group3_sum, true, sum_maker(ticket_kind::group3_sum, t.group3)},
        {ticket_kind::group6_sum, true, sum_maker(ticket_kind::group6_sum, t.group6)},
    };
}

/// Buys the largest offer of the sold kinds again and again (with `sums_first` the sums while any
/// is whole, then the rest); what is left becomes singles.
std::vector<ticket> buy_greedily(number_set left, bool group, const ticket_kind_set& sold, bool sums_first) {
    std::vector<ticket> bought;
    const auto sources = offer_sources(group);
    std::vector<int> ceilings(sources.size(), 1000);
    for (const bool sums_only : {true, false}) {
        if (sums_only && !sums_first) continue;
        for (;;) {
            std::optional<offer> best;
            for (std::size_t i = 0; i < sources.size(); ++i) {
                const offer_source& s = sources[i];
                if (!sold.sells(s.kind) || (sums_only && !s.sum) || ceilings[i] < 2) continue;
                std::optional<offer> o = s.make(left, ceilings[i]);
                ceilings[i] = o ? o->bets() : 0;
                if (o && (!best || o->bets() > best->bets())) best = std::move(o);
            }
            if (!best) break;
            for (const int n : best->numbers)
                left.reset(static_cast<std::size_t>(n));
            bought.push_back({best->kind, std::move(best->text), std::move(best->numbers)});
        }
    }
    for (int n = 0; n < 1000; ++n) {
        if (!left.test(static_cast<std::size_t>(n))) continue;
        const int form = number_form(n);
        const ticket_kind kind = !group || form == 1 ? ticket_kind::direct_single
                                 : form == 2         ? ticket_kind::group3_single
                                                     : ticket_kind::group6_single;
        bought.push_back({kind, pad3(n), {n}});
    }
    return bought;
}

/// The tickets of a list without repeats: the better of two orders of buying.
std::vector<ticket> buy(const number_set& numbers, bool group, const ticket_kind_set& sold) {
    std::vector<ticket> mixed = buy_greedily(numbers, group, sold, false);
    std::vector<ticket> sums_first = buy_greedily(numbers, group, sold, true);
    return sums_first.size() < mixed.size() ? sums_first : mixed;
}

std::size_t kind_index(ticket_kind kind) {
    return static_cast<std::size_t>(kind);
}

} // namespace

const ticket_kind_info& info_of(ticket_kind kind) {
    return ticket_kinds[kind_index(kind)];
}

std::optional<ticket_kind> ticket_kind_named(std::string_view name) {
    for (const ticket_kind_info& k : ticket_kinds)
        if (k.name == name) return k.kind;
    return std::nullopt;
}

bool ticket_kind_set::sells(ticket_kind kind) const {
    return m_sold[kind_index(kind)];
}

void ticket_kind_set::set(ticket_kind kind, bool sold) {
    m_sold[kind_index(kind)] = sold || info_of(kind).object_name.empty();
}

std::vector<ticket> find_tickets(std::span<const int> numbers, bool group, const ticket_kind_set& sold) {
    std::array<int, 1000> times{};
    for (const int n : numbers)
        ++times[static_cast<std::size_t>(group ? sorted_number(n) : n)];
    // A number listed k times is in the first k layers; each layer is bought on its own.
    std::vector<ticket> tickets;
    for (;;) {
        number_set layer;
        for (std::size_t n = 0; n < times.size(); ++n)
            if (times[n] > 0) {
                layer.set(n);
                --times[n];
            }
        if (layer.none()) break;
        for (ticket& t : buy(layer, group, sold))
            tickets.push_back(std::move(t));
    }
    std::stable_sort(tickets.begin(), tickets.end(), [](const ticket& x, const ticket& y) {
        if (x.kind != y.kind) return kind_index(x.kind) < kind_index(y.kind);
        return x.bets() > y.bets();
    });
    return tickets;
}

std::vector<ticket> find_tickets(const bet_list& list, bet_type type, const ticket_kind_set& sold) {
    const std::vector<int> numbers = list.numbers();
    return find_tickets(numbers, type != bet_type::single, sold);
}

int total_bets(std::span<const ticket> tickets) {
    int bets = 0;
    for (const ticket& t : tickets)
        bets += t.bets();
    return bets;
}

int total_cost(std::span<const ticket> tickets) {
    return yuan_per_bet * total_bets(tickets);
}

} // namespace ternivo
