/*
 * Turns text typed by the user into an int by trimming blanks and then handing the rest to
 * std::from_chars, which must consume every remaining character.
 */
#include "integer_text.h"

#include <charconv>

namespace ternivo::shell {

std::optional<int> parse_trimmed_int(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // from_chars accepts no leading plus, so one is stripped here; a minus right after it is
    // refused, or "+-5" would read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace ternivo::shell
