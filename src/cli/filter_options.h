#pragma once

#include "arguments.h"
#include "cli.h"

#include "filter/bet_filter.h"
#include "filter/filter_check.h"

#include <string>

namespace ternivo::cli {

/// The bet type of --bet-type: single, group3, group6 or group.
bet_type bet_type_option(const std::string& text);
/// Sets up the bet filter from the options `filter`, `filter-check`, `tickets` and `ledger add
/// --filter` share (--bet-type, --digits, --conditions, --numbers, --rule) and builds its bet set;
/// the refusal to print when there is nothing to filter. Custom formulas of a condition file that
/// read names which are no key are told of on stderr.
command_message prepare_filter(context& ctx, bet_filter& filter, const argument_reader& reader);
/// The prize table: the defaults, or --prize SINGLE,GROUP3,GROUP6 and --price P.
prize_table prize_options(const argument_reader& reader);

} // namespace ternivo::cli
