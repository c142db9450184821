#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ternivo {

/// What a pasted text or a number file holds: its numbers in the order written, and the lines that
/// hold something else.
struct pasted_numbers {
    std::vector<int> numbers;
    std::vector<std::string> rejected_lines; ///< as written, without the line end
};

/// Reads numbers as people paste them from a clipboard or write them in a file: one or several a
/// line, each three digits ("123 456", "123,456"), or a number's three digits apart ("1,2,3",
/// "1 2 3"). Blanks, tabs, commas, semicolons and the Chinese "，", "、", "；" separate them. Empty
/// lines are skipped; a line with anything else gives no number and is returned as rejected.
pasted_numbers read_pasted_numbers(std::string_view text);

} // namespace ternivo
