#pragma once

#include <string>
#include <string_view>

namespace ternivo::shell {

/// The help page "help.htm" (UTF-8 HTML): what each window does, every catalogue indicator with its
/// definition, the class families and the full tables of group and single type codes. Built from
/// the catalogue and the class families, so that it always matches them.
std::string help_page_html();

/// The definition of a catalogue key as the help page states it; empty for a key it does not know.
std::string indicator_definition(std::string_view key);

} // namespace ternivo::shell
