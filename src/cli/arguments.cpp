/*
 * Reads a command's arguments against its spec in a single pass in the constructor, sorting each
 * word into a positional, a valued option or a flag, and throwing usage_error at the first word
 * that fits none. The accessors then only look up what the constructor stored. A valued option
 * keeps every value in order: value returns the last one and values returns all of them.
 */
#include "arguments.h"

#include "core/text_values.h"

#include <algorithm>

namespace ternivo::cli {

namespace {

bool contains(std::initializer_list<std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool is_option(std::string_view text) {
    // Only words longer than "--" count as options, so "--" on its own and "-5" are taken as
    // positionals.
    return text.size() > 2 && text.substr(0, 2) == "--";
}

} // namespace

int parse_int(const std::string& text, const std::string& what) {
    // An empty result from parse_whole_number means the text is no whole number.
    if (const auto value = parse_whole_number(text)) return *value;
    throw usage_error(what + " must be a whole number, not \"" + text + "\"");
}

argument_reader::argument_reader(const arguments& args, const argument_spec& spec) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!is_option(a)) {
            // A max_positionals of 0 rejects any positional; any_number lifts the limit.
            if (m_positionals.size() >= spec.max_positionals) throw usage_error("unexpected argument " + a);
            m_positionals.push_back(a);
        } else if (contains(spec.valued, a)) {
            // A following word that looks like an option is not taken as the value: "--at --to"
            // fails, while "--at -3" works.
            if (i + 1 >= args.size() || is_option(args[i + 1])) throw usage_error(a + " needs a value");
            // The pre-increment consumes the value, so the loop skips it.
            m_values[a].push_back(args[++i]);
        } else if (contains(spec.flags, a)) {
            m_flags.push_back(a);
        } else if (a == "--data" || a == "--game" || a == "--lwr") {
            throw usage_error(a + " is a global option: give it before the command name");
        } else {
            throw usage_error("unknown option " + a);
        }
    }
}

bool argument_reader::has(std::string_view option) const {
    return m_values.find(option) != m_values.end() ||
           std::find(m_flags.begin(), m_flags.end(), option) != m_flags.end();
}

std::optional<std::string> argument_reader::value(std::string_view option) const {
    const auto it = m_values.find(option);
    if (it == m_values.end()) return std::nullopt;
    // The last value wins: "--at 5 --at 7" gives 7.
    return it->second.back();
}

const std::vector<std::string>& argument_reader::values(std::string_view option) const {
    // The static empty vector lets an absent option return a reference.
    static const std::vector<std::string> none;
    const auto it = m_values.find(option);
    return it == m_values.end() ? none : it->second;
}

std::optional<int> argument_reader::int_value(std::string_view option, const std::string& what) const {
    const auto text = value(option);
    if (!text) return std::nullopt;
    return parse_int(*text, what);
}

int argument_reader::int_value(std::string_view option, const std::string& what, int fallback) const {
    return int_value(option, what).value_or(fallback);
}

const std::string& argument_reader::positional(std::size_t index, std::string_view name) const {
    if (index >= m_positionals.size()) throw usage_error("missing " + std::string(name));
    return m_positionals[index];
}

std::string_view argument_reader::one_of(std::initializer_list<std::string_view> options) const {
    std::string names;
    for (const std::string_view o : options)
        names += (names.empty() ? "" : " or ") + std::string(o);
    std::string_view given;
    for (const std::string_view o : options) {
        if (!has(o)) continue;
        // A second given option throws, even when the two values agree.
        if (!given.empty()) throw usage_error("give either " + names + ", not both");
        given = o;
    }
    if (given.empty()) throw usage_error("needs " + names);
    return given;
}

} // namespace ternivo::cli
