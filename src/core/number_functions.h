#pragma once

#include <array>
#include <string>

namespace ternivo {

/// Pure functions of a three-digit number n = 100a + 10b + c (0..999).

/// The number with the digits of n in ascending order (960 -> 69).
int sorted_number(int n);
/// The orders abc, acb, bac, bca, cba, cab of the digits, repeats included.
std::array<int, 6> permutations_of(int n);
/// 1 for 豹子 (three equal digits), 2 for 组三 (exactly two equal), 0 for 组六.
int number_form(int n);
/// "大", "中" or "小" per position (741 -> 大中小).
std::string dzx_pattern_text(int n);
/// The entry of that pattern in the 大中小 pattern table: 9 × class of the hundreds + 3 × class of
/// the tens + class of the units, the classes 大 0, 中 1, 小 2.
int dzx_pattern_code(int n);
/// True when n holds the tens digit of `pair` in one position and its units digit in another.
bool contains_pair(int pair, int n);
/// n written with leading zeros to three characters (7 -> 007).
std::string pad3(int n);
/// 1 for 0..2, 2 for 3..6, 3 for 7..9, `other` outside 0..9.
int dzx_class_low_first(int d, int other);

} // namespace ternivo
