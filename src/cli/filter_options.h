#pragma once

#include "arguments.h"

#include "filter/bet_filter.h"

#include <string>

namespace ternivo::cli {

/// The bet type of --bet-type: single, group3, group6 or group.
bet_type bet_type_option(const std::string& text);
/// Sets up a bet filter from the options of `filter` (--bet-type, --digits, --conditions, --numbers,
/// --rule) and builds its bet set; the refusal to print when there is nothing to filter.
command_message set_up_filter(bet_filter& filter, const argument_reader& reader);
/// The prize table: the defaults, or --prize SINGLE,GROUP3,GROUP6 and --price P.
prize_table prize_options(const argument_reader& reader);

} // namespace ternivo::cli
