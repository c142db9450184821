#pragma once

#include "backtest.h"
#include "scheme_table.h"

#include "core/rewritable_text_file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ternivo {

/// Formulas per scheme of a custom kill.
inline constexpr int custom_kill_formulas = 100;

/// A custom kill as its ".scs" file holds it: the indicator (a key or any formula), the range of
/// values it kills in, and 20 schemes of 100 kill formulas.
struct custom_kill {
    custom_indicator indicator;
    scheme_table schemes{custom_kill_formulas};
};

/// Reads a ".scs" file: line 1 the indicator, lines 2 and 3 the range (blanks ignored), then the
/// 2000 formulas (missing lines are empty); a file holding more than one such record gives the
/// last. Throws `error` naming the file and line when it cannot be read, a range is missing or no
/// whole number, or the indicator is no valid formula; the file then refuses writes until it loads
/// again.
custom_kill load_custom_kill(rewritable_text_file& file);
/// Rewrites a loaded file: indicator, range from, range to, the 2000 formulas.
void save_custom_kill(rewritable_text_file& file, const custom_kill& kill);
/// Writes a new file under a name the user chose, replacing whatever the name held.
void write_new_custom_kill(const std::filesystem::path& file, const custom_kill& kill);

/// What the custom kill settings dialog gives.
struct custom_kill_settings {
    std::string indicator; ///< an indicator key, or a formula
    bool is_key = true;
    int from = 0;
    int to = 999;
};

/// The message that refuses the settings, or nothing when a file can be made of them.
std::optional<std::string> check_custom_kill_settings(const custom_kill_settings& settings);
/// A new custom kill: scheme 1 holds the indicator one to ten draws back ("[-1]X" … "[-10]X" for a
/// key X; a formula F as a whole moved back, in parentheses); every other formula is empty.
custom_kill new_custom_kill(const custom_kill_settings& settings);

/// The items of the system indicator box: every indicator key of the auxiliary input's lists padded
/// with blanks, then its explanation ("hm                 开奖号码").
std::vector<std::string> system_indicator_items();
/// The key of such an item (the text before the first blank).
std::string key_of_indicator_item(std::string_view item);

} // namespace ternivo
