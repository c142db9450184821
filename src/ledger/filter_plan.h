#pragma once

#include "bet_record.h"

#include "filter/bet_filter.h"

#include <string>

namespace ternivo {

/// The plan that made a filter's result, one line each: the bet type, the digit sets that are not
/// all ten digits, every enabled condition with its values (容错 marked), the tolerance limit, the
/// custom conditions and the dan-ma and two-code rules.
std::string plan_text(const filter_conditions& conditions, bet_type type);

/// A new record of the filter's result: its bet type, its numbers and its plan. The window or the
/// command adds the draws, the multiple and the rest.
bet_record record_from_filter(const bet_filter& filter);

} // namespace ternivo
