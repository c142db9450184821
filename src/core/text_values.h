#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ternivo {

/// Text typed by the user or read from a file, without blanks and control characters at both ends.
std::string trim_blanks(std::string_view text);

/// A decimal whole number (an optional sign and digits, nothing else) within 32 bits, after
/// trimming; nothing for any other text.
std::optional<std::int32_t> parse_whole_number(std::string_view text);

/// The first `max_chars` characters of UTF-8 text (all of it when shorter); never ends inside a
/// character.
std::string_view leading_chars(std::string_view text, std::size_t max_chars);

/// Text to quote in a message: at most `max_chars` characters (of UTF-8 text), followed by "…" when
/// it was cut, so that a huge bad token does not end up whole in a message box.
std::string shortened(std::string_view text, std::size_t max_chars = 40);

/// As parse_whole_number, but throws `error` saying that `what` must be a whole number.
std::int32_t whole_number_or_throw(std::string_view text, std::string_view what);

} // namespace ternivo
