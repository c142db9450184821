#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ternivo {

/// A line of pasted text that holds no number, by its line number from 1.
struct unread_line {
    int line = 0;
    std::string text;
    bool operator==(const unread_line&) const = default;
};

/// What a pasted number list holds: the numbers in the order read, and the lines that are none.
struct pasted_numbers {
    std::vector<int> numbers;
    std::vector<unread_line> unread;
};

/// Reads numbers pasted from the clipboard (or typed): one or several a line, each written with
/// three digits ("152", "007") or as three single digits separated by commas ("1,5,2"); numbers
/// are separated by blanks, tabs, commas or semicolons (also the full-width ones and "、"). A line
/// of single digits separated by blanks is read three digits a number ("1 5 2", "1 5 2 3 4 5").
/// Empty lines are passed over; a line with anything else is left out whole and reported.
pasted_numbers read_pasted_numbers(std::string_view text);

/// What a reading found, for the user to see before anything changes: "读到N个号码。", then
/// "以下M行不是号码，没有读入：" and each such line as "第K行：TEXT" (at most 20 of them, then
/// "……"); or "没有读到号码。" when there is none.
std::string pasted_summary(const pasted_numbers& read);

} // namespace ternivo
