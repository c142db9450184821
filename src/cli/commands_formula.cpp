#include "cli.h"

namespace ternivo::cli {

std::vector<command> formula_commands() { return {}; }

} // namespace ternivo::cli
