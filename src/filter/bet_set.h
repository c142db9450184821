#pragma once

#include "value_lists.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ternivo {

/// The four ways of turning digit sets into bets.
enum class bet_type { single, group3, group6, group_all };

struct bet_type_info {
    bet_type type;
    std::string_view object_name; ///< rb_zxtz ...
    std::string_view caption;     ///< "单选投注" ...
};
inline constexpr std::array<bet_type_info, 4> bet_types = {{
    {bet_type::single, "rb_zxtz", "单选投注"},
    {bet_type::group3, "rb_zx3tz", "组选3投注"},
    {bet_type::group6, "rb_zx6tz", "组选6投注"},
    {bet_type::group_all, "rb_zxht", "组选合投"},
}};

/// True when the bet type generates the triple (digits as written: ascending for the group types).
bool bet_type_keeps(bet_type type, int bai, int shi, int ge);

/// The allowed digits of one position, with the text of its read-only edit.
struct digit_set {
    static constexpr std::string_view full_text = "0  1  2  3  4  5  6  7  8  9";

    std::array<bool, 10> allowed{true, true, true, true, true, true, true, true, true, true};
    std::string text{full_text};

    /// All ten digits, with the edit's initial text.
    void reset();
    /// Exactly these digits (each 0..9); the text lists them ascending, each followed by two blanks.
    void choose(const std::vector<int>& digits);
    std::vector<int> digits() const;
    bool operator==(const digit_set&) const = default;
};

/// Every triple in ascending numeric order that the bet type keeps and whose digits the three
/// position sets allow.
bet_list generate_bets(bet_type type, const std::array<digit_set, 3>& digits);

/// True when the three-digit text of `number` occurs anywhere in `text` ("1234" lists 123 and 234).
bool is_listed(std::string_view text, int number);

/// 添加: the numbers of `current` and the listed numbers, ascending and without repeats.
bet_list add_listed(const bet_list& current, std::string_view text);
/// 滤除: `current` without the listed numbers, order and repeats kept.
bet_list remove_listed(const bet_list& current, std::string_view text);
/// 单转组: each number's digits sorted ascending, first occurrences only, in order.
bet_list single_to_group(const bet_list& current);
/// 组转单: the six arrangements of each number, first occurrences only, in order.
bet_list group_to_single(const bet_list& current);

/// Grid headers and rows of the result view: position from 1 and the three-digit number.
inline constexpr std::array<std::string_view, 2> result_grid_headers = {"序号", "号码"};
std::vector<std::pair<std::string, std::string>> result_grid_rows(const bet_list& results);
/// "投注：N注" and "投注金额：2N元".
std::string bet_count_text(const bet_list& results);
std::string bet_amount_text(const bet_list& results);

} // namespace ternivo
