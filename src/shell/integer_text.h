#pragma once

#include <optional>
#include <string_view>

namespace ternivo::shell {

/// Reads a whole decimal integer from text typed by the user, ignoring blanks around it. Nothing
/// when the text is empty, holds anything else, or does not fit an int.
std::optional<int> parse_trimmed_int(std::string_view text);

} // namespace ternivo::shell
