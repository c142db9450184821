/*
 * Tests find_tickets, which covers a list of three-digit numbers with tickets of the kinds a shop
 * sells, at 2 a bet. The helpers here form a brute-force reference that reads, from a ticket's
 * text, which bets it buys. expect_exact checks that every listed number is bought exactly once
 * and nothing else. Random lists of every size and bet type, lists with repeats, hand-made edge
 * cases, bet counts of multiples and sums, and switched-off kinds all go through that check.
 */
#include "filter/tickets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

using namespace ternivo;

namespace {

// The digit sum runs from 0 to 27; for example, 352 gives 3 + 5 + 2 = 10.
int digit_sum(int n) {
    return n / 100 + n / 10 % 10 + n % 10;
}

/// The digits ascending (321 -> 123).
int group_of(int n) {
    // After sorting, leading zeros vanish from the value: 100 becomes 001, that is 1.
    std::array<int, 3> d{n / 100, n / 10 % 10, n % 10};
    std::sort(d.begin(), d.end());
    return 100 * d[0] + 10 * d[1] + d[2];
}

/// 3 for a 豹子, 2 for a 组三, 1 for a 组六: how many different digits short of three.
int repeats(int n) {
    const int a = n / 100, b = n / 10 % 10, c = n % 10;
    // All three digits are compared first, so 777 gives 3 and not 2.
    return a == b && b == c ? 3 : (a == b || b == c || a == c) ? 2 : 1;
}

// Each char is taken as a digit without any check, so the text must hold only digits.
std::vector<int> digits_of(const std::string& text) {
    std::vector<int> out;
    for (const char c : text)
        out.push_back(c - '0');
    return out;
}

/// The bets a ticket buys by the rules of its kind, read from what is written on it.
std::vector<int> bets_written(ticket_kind kind, const std::string& text) {
    // The bets are computed by brute force over 0..999, independently of find_tickets, so each
    // ticket is checked against its own text.
    std::vector<int> out;
    // Only ascending-digit forms are visited, so each group is yielded once, in the form group_of
    // writes.
    const auto groups_where = [&](auto keep) {
        for (int n = 0; n < 1000; ++n)
            if (group_of(n) == n && keep(n)) out.push_back(n);
    };
    switch (kind) {
    case ticket_kind::direct_multiple: {
        // The text is three digit sets split by two slashes. 13/5/279 buys 2 × 1 × 3 = 6 numbers,
        // from 152 to 359.
        const std::size_t a = text.find('/'), b = text.find('/', a + 1);
        for (const int x : digits_of(text.substr(0, a)))
            for (const int y : digits_of(text.substr(a + 1, b - a - 1)))
                for (const int z : digits_of(text.substr(b + 1)))
                    out.push_back(100 * x + 10 * y + z);
        break;
    }
    case ticket_kind::direct_sum:
        for (int n = 0; n < 1000; ++n)
            if (digit_sum(n) == std::stoi(text)) out.push_back(n);
        break;
    case ticket_kind::group3_multiple:
    case ticket_kind::group6_multiple: {
        const std::vector<int> d = digits_of(text);
        const auto in = [&](int x) { return std::find(d.begin(), d.end(), x) != d.end(); };
        // 组三 multiples want a pair (repeats 2) and 组六 multiples want three different digits. Every
        // digit of the group must be among the written ones.
        const int wanted = kind == ticket_kind::group3_multiple ? 2 : 1;
        groups_where(
            [&](int n) { return repeats(n) == wanted && in(n / 100) && in(n / 10 % 10) && in(n % 10); });
        break;
    }
    case ticket_kind::group_sum:
    case ticket_kind::group3_sum:
    case ticket_kind::group6_sum: {
        // The sums skip 豹子, which none of these kinds buys. group_sum takes both pair groups and
        // all-different groups of the sum.
        const int s = std::stoi(text);
        groups_where([&](int n) {
            const int r = repeats(n);
            return digit_sum(n) == s && r != 3 &&
                   (kind == ticket_kind::group_sum || r == (kind == ticket_kind::group3_sum ? 2 : 1));
        });
        break;
    }
    case ticket_kind::direct_single:
    case ticket_kind::group3_single:
    case ticket_kind::group6_single:
        // A single buys just its written number. Group singles have their repeat count checked in
        // expect_exact.
        out.push_back(std::stoi(text));
        break;
    }
    // The bets are sorted so they compare with t.numbers as a whole, which must therefore come
    // sorted as well.
    std::sort(out.begin(), out.end());
    return out;
}

/// Checks that the tickets buy every number of the list once and nothing else, each ticket by the
/// rules of its kind and of a kind the shop sells.
void expect_exact(const std::vector<int>& list, bool group, const ticket_kind_set& sold,
                  const std::vector<ticket>& tickets) {
    // For a group list each entry is counted by its group, so listing 321 and 123 means two wanted
    // buys of 123. Any repeat in the list needs its own bet.
    std::map<int, int> wanted;
    for (const int n : list)
        ++wanted[group ? group_of(n) : n];
    for (const ticket& t : tickets) {
        SCOPED_TRACE(std::string(info_of(t.kind).name) + " " + t.text);
        EXPECT_TRUE(sold.sells(t.kind));
        // A group list is bought with group tickets, but for its 豹子, which only a single buys.
        const bool single_of_leopard = t.kind == ticket_kind::direct_single && repeats(t.numbers.at(0)) == 3;
        EXPECT_TRUE(info_of(t.kind).group == group || (group && single_of_leopard));
        EXPECT_EQ(t.numbers, bets_written(t.kind, t.text));
        // A kind with no object name is a single and must be exactly one bet; every other kind
        // must hold more than one.
        const bool single = info_of(t.kind).object_name.empty();
        EXPECT_EQ(t.bets() == 1, single);
        if (t.kind == ticket_kind::group3_single) {
            EXPECT_EQ(repeats(t.numbers[0]), 2);
        }
        if (t.kind == ticket_kind::group6_single) {
            EXPECT_EQ(repeats(t.numbers[0]), 1);
        }
        EXPECT_EQ(t.cost(), 2 * t.bets());
        for (const int n : t.numbers)
            EXPECT_GE(--wanted[n], 0) << "bought but not listed, or bought twice: " << n;
    }
    // Whatever is left over after all tickets is a listed number that was never bought. The totals
    // then tie both bets and cost to the list size.
    for (const auto& [n, left] : wanted)
        EXPECT_EQ(left, 0) << "listed but not bought: " << n;
    EXPECT_EQ(total_bets(tickets), static_cast<int>(list.size()));
    EXPECT_EQ(total_cost(tickets), 2 * static_cast<int>(list.size()));
}

std::vector<int> generated(bet_type type) {
    // Passes three default digit sets to generate_bets. EdgeCases expects the single type to yield
    // all 1000 numbers from this.
    std::array<digit_set, 3> all;
    return generate_bets(type, all).numbers();
}

std::vector<int> where(const std::function<bool(int)>& keep) {
    std::vector<int> out;
    for (int n = 0; n < 1000; ++n)
        if (keep(n)) out.push_back(n);
    return out;
}

int binomial3(int k) {
    // Counts the ways to choose 3 of k: k = 4 gives 4, and k = 10 gives 120.
    return k * (k - 1) * (k - 2) / 6;
}

} // namespace

TEST(Tickets, RandomListsOfEverySizeAndBetTypeAreBoughtExactly) {
    // A fixed seed makes the shuffles and the switched-off kinds the same on every run.
    std::mt19937 random(20260225);
    for (const bet_type_info& type : bet_types) {
        const std::vector<int> universe = generated(type.type);
        // Every bet type except single is bought as a group list.
        const bool group = type.type != bet_type::single;
        // Sizes run from 0 to the whole universe, each a shuffled prefix, so both the empty list
        // and the full list are covered.
        for (int size = 0; size <= static_cast<int>(universe.size()); ++size) {
            SCOPED_TRACE(std::string(type.caption) + " size " + std::to_string(size));
            std::vector<int> list = universe;
            std::shuffle(list.begin(), list.end(), random);
            list.resize(static_cast<std::size_t>(size));
            ticket_kind_set sold;
            for (const ticket_kind_info& k : ticket_kinds)
                if (random() % 4 == 0) sold.set(k.kind, false);
            const std::vector<ticket> tickets = find_tickets(list, group, sold);
            expect_exact(list, group, sold, tickets);
            // Stops at the first failing size, so one problem is not reported again for hundreds
            // of sizes.
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST(Tickets, ListsWithRepeatsAndUnsortedGroupsAreBoughtExactly) {
    std::mt19937 random(7);
    for (const bool group : {false, true}) {
        for (int round = 0; round < 40; ++round) {
            std::vector<int> list;
            // Sizes go up to 1009. On even rounds values stay under 40, so numbers repeat many
            // times; odd rounds draw from all 1000.
            const int size = static_cast<int>(random() % 1010);
            for (int i = 0; i < size; ++i)
                list.push_back(static_cast<int>(random() % (round % 2 ? 1000 : 40)));
            expect_exact(list, group, {}, find_tickets(list, group, {}));
        }
    }
}

TEST(Tickets, EdgeCases) {
    // Builds the numbers a direct multiple buys from three digit strings, so an expected list can
    // be written the way the ticket is.
    const auto product = [](const std::string& a, const std::string& b, const std::string& c) {
        std::vector<int> out;
        for (const char x : a)
            for (const char y : b)
                for (const char z : c)
                    out.push_back(100 * (x - '0') + 10 * (y - '0') + (z - '0'));
        return out;
    };
    // 组选合投 is covered by one multiple each of 组三 and 组六, plus its ten 豹子 as direct singles, since
    // no group kind buys a 豹子. In a group list, 321 and 123 are bought as two 组六 singles of 123.
    const struct {
        const char* name;
        std::vector<int> list;
        bet_type type;
        std::vector<std::pair<ticket_kind, std::string>> tickets;
    } cases[] = {
        {"empty list", {}, bet_type::single, {}},
        {"all 1000",
         generated(bet_type::single),
         bet_type::single,
         {{ticket_kind::direct_multiple, "0123456789/0123456789/0123456789"}}},
        {"one number", {152}, bet_type::single, {{ticket_kind::direct_single, "152"}}},
        {"exactly one 直选复式",
         product("13", "5", "279"),
         bet_type::single,
         {{ticket_kind::direct_multiple, "13/5/279"}}},
        {"exactly one 直选和值",
         where([](int n) { return digit_sum(n) == 10; }),
         bet_type::single,
         {{ticket_kind::direct_sum, "10"}}},
        {"all 组三",
         generated(bet_type::group3),
         bet_type::group3,
         {{ticket_kind::group3_multiple, "0123456789"}}},
        {"all 组六",
         generated(bet_type::group6),
         bet_type::group6,
         {{ticket_kind::group6_multiple, "0123456789"}}},
        {"组选合投 with its ten 豹子",
         generated(bet_type::group_all),
         bet_type::group_all,
         {{ticket_kind::group3_multiple, "0123456789"},
          {ticket_kind::group6_multiple, "0123456789"},
          {ticket_kind::direct_single, "000"},
          {ticket_kind::direct_single, "111"},
          {ticket_kind::direct_single, "222"},
          {ticket_kind::direct_single, "333"},
          {ticket_kind::direct_single, "444"},
          {ticket_kind::direct_single, "555"},
          {ticket_kind::direct_single, "666"},
          {ticket_kind::direct_single, "777"},
          {ticket_kind::direct_single, "888"},
          {ticket_kind::direct_single, "999"}}},
        {"豹子 and a group in a group list",
         {111, 321},
         bet_type::group_all,
         {{ticket_kind::direct_single, "111"}, {ticket_kind::group6_single, "123"}}},
        {"one group listed twice, in two orders",
         {321, 123, 112},
         bet_type::group6,
         {{ticket_kind::group3_single, "112"},
          {ticket_kind::group6_single, "123"},
          {ticket_kind::group6_single, "123"}}},
        {"a single listed twice",
         {152, 152},
         bet_type::single,
         {{ticket_kind::direct_single, "152"}, {ticket_kind::direct_single, "152"}}},
        {"every group of sum 10",
         where([](int n) { return group_of(n) == n && digit_sum(n) == 10 && repeats(n) < 3; }),
         bet_type::group_all,
         {{ticket_kind::group_sum, "10"}}},
    };
    // Each case must pass the exactness check and also give exactly these tickets in this order,
    // so any other covering set fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool group = c.type != bet_type::single;
        const std::vector<ticket> tickets = find_tickets(c.list, group, {});
        expect_exact(c.list, group, {}, tickets);
        std::vector<std::pair<ticket_kind, std::string>> found;
        for (const ticket& t : tickets)
            found.emplace_back(t.kind, t.text);
        EXPECT_EQ(found, c.tickets);
    }
}

TEST(Tickets, OfficialBetCountsOfMultiplesAndSums) {
    // With digits 0..k-1, the 组三 groups number k(k-1). For k = 3 these are 001, 002, 011, 022, 112
    // and 122: six bets on one multiple.
    for (int k = 2; k <= 10; ++k) {
        SCOPED_TRACE(k);
        const auto in = [k](int n) { return n / 100 < k && n / 10 % 10 < k && n % 10 < k; };
        const std::vector<int> pairs =
            where([&](int n) { return group_of(n) == n && repeats(n) == 2 && in(n); });
        const auto three = find_tickets(pairs, true, {});
        ASSERT_EQ(three.size(), 1u);
        EXPECT_EQ(three[0].kind, ticket_kind::group3_multiple);
        EXPECT_EQ(three[0].bets(), k * (k - 1));
        // Three digits give only the 组六 group 012, which is bought as a single rather than a
        // multiple, so 组六 starts at k = 4, where C(4,3) = 4.
        if (k < 4) continue;
        const std::vector<int> triples =
            where([&](int n) { return group_of(n) == n && repeats(n) == 1 && in(n); });
        const auto six = find_tickets(triples, true, {});
        ASSERT_EQ(six.size(), 1u);
        EXPECT_EQ(six[0].kind, ticket_kind::group6_multiple);
        EXPECT_EQ(six[0].bets(), binomial3(k));
        EXPECT_EQ(six[0].cost(), 2 * binomial3(k));
    }
    // A sum with two bets or more is one 直选和值 ticket of as many bets as numbers have the sum.
    for (int s = 0; s <= 27; ++s) {
        // Sums 0 and 27 each have one number, 000 and 999, so they come back as a direct single.
        const std::vector<int> list = where([s](int n) { return digit_sum(n) == s; });
        const auto tickets = find_tickets(list, false, {});
        ASSERT_EQ(tickets.size(), 1u) << s;
        EXPECT_EQ(tickets[0].kind, list.size() > 1 ? ticket_kind::direct_sum : ticket_kind::direct_single);
        EXPECT_EQ(tickets[0].bets(), static_cast<int>(list.size()));
    }
}

TEST(Tickets, KindsSwitchedOffAreNotBought) {
    const std::vector<int> sum10 = where([](int n) { return digit_sum(n) == 10; });
    ticket_kind_set no_sums;
    no_sums.set(ticket_kind::direct_sum, false);
    const auto singles = find_tickets(sum10, false, no_sums);
    expect_exact(sum10, false, no_sums, singles);
    EXPECT_EQ(singles.size(), sum10.size()); // a sum holds no product of two numbers or more

    const std::vector<int> all = generated(bet_type::single);
    ticket_kind_set nothing_large;
    for (const ticket_kind_info& k : ticket_kinds)
        nothing_large.set(k.kind, false);
    // Even with every kind switched off, the 1000 numbers are still bought as one single each.
    EXPECT_EQ(find_tickets(all, false, nothing_large).size(), 1000u);
    // Singles cannot be switched off.
    EXPECT_TRUE(nothing_large.sells(ticket_kind::direct_single));
    EXPECT_TRUE(nothing_large.sells(ticket_kind::group6_single));

    const std::vector<int> groups = generated(bet_type::group6);
    ticket_kind_set no_six;
    no_six.set(ticket_kind::group6_multiple, false);
    // With 组六 multiples off, the 组六 universe may only be covered by sums and 组六 singles.
    const auto by_sums = find_tickets(groups, true, no_six);
    expect_exact(groups, true, no_six, by_sums);
    for (const ticket& t : by_sums)
        EXPECT_TRUE(t.kind == ticket_kind::group6_sum || t.kind == ticket_kind::group_sum ||
                    t.kind == ticket_kind::group6_single);
}

TEST(Tickets, KindsByName) {
    // Each kind's name maps back to that kind, and an unknown name gives an empty result.
    for (const ticket_kind_info& k : ticket_kinds)
        EXPECT_EQ(ticket_kind_named(k.name), k.kind);
    EXPECT_FALSE(ticket_kind_named("复式"));
}
