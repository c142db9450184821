#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ternivo {

/// One indicator a user can chart, analyse, filter on or name in a formula.
struct catalogue_item {
    std::string key;
    std::string label;
    int low;
    int high;
};

/// All 217 entries: each series indicator followed by its omission, amplitude and omission
/// amplitude entries (where it has them), then the class indicators family by family.
std::span<const catalogue_item> catalogue();

/// The entry of a key (exact, case-sensitive), or nothing when the key is not in the catalogue.
std::optional<catalogue_item> catalogue_entry(std::string_view key);

} // namespace ternivo
