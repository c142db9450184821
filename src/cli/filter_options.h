#pragma once

#include "arguments.h"
#include "cli.h"

#include "filter/bet_filter.h"

namespace ternivo::cli {

/// Sets up the bet filter from the options `filter`, `filter-check` and `tickets` share (--bet-type,
/// --digits, --conditions, --numbers, --rule) and builds its bet set; the refusal to print when
/// there is nothing to filter. Custom formulas of a condition file that read names which are no
/// key are told of on stderr.
command_message prepare_filter(context& ctx, bet_filter& filter, const argument_reader& reader);

} // namespace ternivo::cli
