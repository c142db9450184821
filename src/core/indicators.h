#pragma once

#include "class_families.h"
#include "history.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace ternivo {

/// What is taken of a base indicator's history: the value itself, its omission (`yl`), its
/// amplitude (`zf`) or the amplitude of its omission (`ylzf`).
enum class derivation : std::uint8_t { value = 0, omission = 1, amplitude = 2, omission_amplitude = 3 };

/// A resolved indicator key: a base indicator and a derivation of it.
struct key_ref {
    std::uint16_t base = 0;
    derivation kind = derivation::value;
    bool operator==(const key_ref&) const = default;
};

/// Resolves a key by the lookup rules of `value_of`: `test`, a base key, or a base key (including
/// `dxylhz` and `zxylhz`) followed by `ylzf`, `yl` or `zf`. Keys are case-sensitive.
std::optional<key_ref> resolve_key(std::string_view key);
/// As resolve_key, but a name that is no key stands for the sum `hz`.
key_ref resolve_key_or_sum(std::string_view key);
/// Resolves a base key alone (no suffix), `test` included.
std::optional<std::uint16_t> resolve_base(std::string_view key);
std::string_view base_key(std::uint16_t base);
std::size_t base_indicator_count();

/// The value of a resolved key at row `index`, computed as at that row from it and earlier rows.
/// Values are cached in the table until a row at or before `index` changes.
std::int32_t value_at(const history& table, key_ref key, std::size_t index);

/// The values of a resolved key at every row, oldest first, as one array computed in one pass and
/// kept in the table until a row changes (a change keeps the values of the rows before it). Valid
/// until the next change of the table.
std::span<const std::int32_t> series_column(const history& table, key_ref key);

/// The same values in a vector of the caller's, for a series read once: a column the table already
/// holds is copied, any other is computed without being kept.
std::vector<std::int32_t> series_copy(const history& table, key_ref key);

/// The values of a resolved key at row `index` (at most the row count) as if that row held each of
/// `replacements` in turn, the rows before it being the table's: out[j] for replacements[j]. What is
/// computed for the replacements is not cached; values of the earlier rows are.
void values_if_replaced(const history& table, key_ref key, std::size_t index,
                        std::span<const draw_row> replacements, std::int32_t* out);

/// Omission, amplitude and omission amplitude of any resolved series (also of an already derived
/// one, as `getylz(hzyl)` asks for) at row `index`.
std::int32_t omission_over(const history& table, key_ref series, std::size_t index);
std::int32_t amplitude_over(const history& table, key_ref series, std::size_t index);
std::int32_t omission_amplitude_over(const history& table, key_ref series, std::size_t index);

/// The value of any indicator key at row `index`; a name that is no key gives the sum `hz`.
std::int32_t value_of(const history& draws, std::size_t index, std::string_view key);

/// Class 1..3 of a position (1 = hundreds, 2 = tens, 3 = units) at row `index`.
int position_class(const history& draws, std::size_t index, class_family family, int position);
/// Number of positions of row `index` whose class is `cls`.
int class_count(const history& draws, std::size_t index, class_family family, int cls);
/// Group type code 1..10 (0 when the classes are invalid) and single type code 1..27.
int group_type_code(const history& draws, std::size_t index, class_family family);
int single_type_code(const history& draws, std::size_t index, class_family family);

/// The type codes of three classes.
int group_type_code_of(int class_b, int class_s, int class_g);
int single_type_code_of(int class_b, int class_s, int class_g);

} // namespace ternivo
