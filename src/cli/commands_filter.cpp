#include "cli.h"

namespace ternivo::cli {

std::vector<command> filter_commands() { return {}; }

} // namespace ternivo::cli
