#pragma once

#include <cstddef>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ternivo::cli {

using arguments = std::vector<std::string>;

/// Thrown for a malformed command line; the message is printed with the usage.
struct usage_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Parses an integer argument or throws usage_error naming it.
int parse_int(const std::string& text, const std::string& what);

/// What a command takes: options with a value (`--at QS`, each may repeat), flags (`--replace`) and
/// up to `max_positionals` positional arguments.
struct argument_spec {
    std::initializer_list<std::string_view> valued;
    std::initializer_list<std::string_view> flags = {};
    std::size_t max_positionals = 0;
};

/// No limit on the number of positional arguments.
inline constexpr std::size_t any_number = std::numeric_limits<std::size_t>::max();

/// A command's arguments read against its spec. Reading throws usage_error for an unknown option,
/// an option without its value, a global option given after the command name, or too many
/// positional arguments.
class argument_reader {
  public:
    argument_reader(const arguments& args, const argument_spec& spec);

    /// Whether the flag or the option was given.
    bool has(std::string_view option) const;
    /// The option's last value, when given.
    std::optional<std::string> value(std::string_view option) const;
    /// Every value of a repeated option, in command-line order.
    const std::vector<std::string>& values(std::string_view option) const;
    /// The option's last value as an integer (usage_error naming `what` when it is none), when given.
    std::optional<int> int_value(std::string_view option, const std::string& what) const;
    /// The same with a value for when the option is not given.
    int int_value(std::string_view option, const std::string& what, int fallback) const;

    const std::vector<std::string>& positionals() const { return m_positionals; }
    /// The positional argument at `index`; usage_error "missing NAME" when there is none.
    const std::string& positional(std::size_t index, std::string_view name) const;
    /// The one option of `options` that was given; usage_error unless exactly one was.
    std::string_view one_of(std::initializer_list<std::string_view> options) const;

  private:
    std::map<std::string, std::vector<std::string>, std::less<>> m_values;
    std::vector<std::string> m_flags;
    std::vector<std::string> m_positionals;
};

} // namespace ternivo::cli
