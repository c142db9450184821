/*
 * Builds three-digit bet lists from a bet type and one allowed-digit set per position, and
 * reshapes existing lists. It can add or drop numbers found in free text, collapse each number to
 * its ascending-digit group form, or expand a number into its arrangements. Numbers run 0..999, so
 * 1000-bit sets record which numbers are already present or emitted. Output is therefore either
 * ascending by value or in order of first occurrence. The result view's grid rows and its count
 * and amount texts are formatted here too.
 */
#include "bet_set.h"

#include "core/error.h"
#include "core/number_functions.h"

#include <algorithm>
#include <bitset>

namespace ternivo {

// For group3 the digits must be non-descending with exactly one equal neighbour pair. For example,
// 1,1,2 is kept (true != false), while 1,1,1 fails (true == true) and 1,2,3 fails (false ==
// false). A triple that is not non-descending is never kept by any group type.
bool bet_type_keeps(bet_type type, int bai, int shi, int ge) {
    switch (type) {
    case bet_type::single:
        return true;
    case bet_type::group3:
        return bai <= shi && shi <= ge && (bai == shi) != (shi == ge);
    case bet_type::group6:
        return bai < shi && shi < ge;
    case bet_type::group_all:
        return bai <= shi && shi <= ge;
    }
    // Only reached for a value outside the four enumerators.
    return false;
}

void digit_set::reset() {
    allowed.fill(true);
    text = full_text;
}

// An out-of-range digit throws after `allowed` has been cleared and partly refilled, with `text`
// still holding the old value. Repeated digits are harmless.
void digit_set::choose(const std::vector<int>& digits) {
    allowed.fill(false);
    for (const int d : digits) {
        if (d < 0 || d > 9) throw error("位置号码只能是0～9的数字");
        allowed[static_cast<std::size_t>(d)] = true;
    }
    // The text comes from `allowed`, so it is ascending whatever the input order: {7, 2} gives "2
    // 7  ".
    text.clear();
    for (int d = 0; d < 10; ++d)
        if (allowed[static_cast<std::size_t>(d)]) text += std::to_string(d) + "  ";
}

std::vector<int> digit_set::digits() const {
    std::vector<int> out;
    for (int d = 0; d < 10; ++d)
        if (allowed[static_cast<std::size_t>(d)]) out.push_back(d);
    return out;
}

// Hundreds are outermost and units innermost, which makes the kept triples come out in ascending
// numeric order.
bet_list generate_bets(bet_type type, const std::array<digit_set, 3>& digits) {
    bet_list bets;
    for (int b = 0; b < 10; ++b)
        for (int s = 0; s < 10; ++s)
            for (int g = 0; g < 10; ++g)
                if (bet_type_keeps(type, b, s, g) && digits[0].allowed[b] && digits[1].allowed[s] &&
                    digits[2].allowed[g])
                    bets.add(b, s, g);
    return bets;
}

// A plain substring search: no separators are needed, and neighbouring digits overlap.
bool is_listed(std::string_view text, int number) {
    return text.find(pad3(number)) != std::string_view::npos;
}

// The bitset merges repeats. The scan over all 1000 values makes the result ascending whatever
// order `current` had.
bet_list add_listed(const bet_list& current, std::string_view text) {
    std::bitset<1000> marked;
    for (const auto& e : current.entries())
        marked.set(static_cast<std::size_t>(e.number()));
    bet_list out;
    for (int v = 0; v < 1000; ++v)
        if (marked.test(static_cast<std::size_t>(v)) || is_listed(text, v)) out.add_number(v);
    return out;
}

// Entries are copied as they stand, so repeats and order survive.
bet_list remove_listed(const bet_list& current, std::string_view text) {
    bet_list out;
    for (const auto& e : current.entries())
        if (!is_listed(text, e.number())) out.add(e);
    return out;
}

// 312 and 213 both map to the same sorted group, and only the first of them adds it.
bet_list single_to_group(const bet_list& current) {
    std::bitset<1000> emitted;
    bet_list out;
    for (const auto& e : current.entries()) {
        const int group = sorted_number(e.number());
        if (emitted.test(static_cast<std::size_t>(group))) continue;
        emitted.set(static_cast<std::size_t>(group));
        out.add_number(group);
    }
    return out;
}

// Repeated digits give repeated arrangements, and earlier entries may already have produced some.
// The bitset drops both kinds of repeat.
bet_list group_to_single(const bet_list& current) {
    std::bitset<1000> emitted;
    bet_list out;
    for (const auto& e : current.entries()) {
        for (const int n : permutations_of(e.number())) {
            if (emitted.test(static_cast<std::size_t>(n))) continue;
            emitted.set(static_cast<std::size_t>(n));
            out.add_number(n);
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> result_grid_rows(const bet_list& results) {
    std::vector<std::pair<std::string, std::string>> rows;
    rows.reserve(static_cast<std::size_t>(results.count()));
    int position = 0;
    for (const auto& e : results.entries())
        rows.emplace_back(std::to_string(++position), pad3(e.number()));
    return rows;
}

std::string bet_count_text(const bet_list& results) {
    return "投注：" + std::to_string(results.count()) + "注";
}

// Each bet costs 2: 5 bets give "投注金额：10元".
std::string bet_amount_text(const bet_list& results) {
    return "投注金额：" + std::to_string(2 * results.count()) + "元";
}

} // namespace ternivo
