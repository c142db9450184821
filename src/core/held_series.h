#pragma once

#include "indicators.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ternivo {

/// A series held apart from the table: one value per row, oldest first (the series an indicator
/// analysis dissects). A row past its end reads 0, as a row added after it was computed does.
std::int32_t value_in(std::span<const std::int32_t> series, std::size_t row);

/// The values of rows first .. first + count - 1.
std::vector<std::int32_t> values_in(std::span<const std::int32_t> series, std::size_t first,
                                    std::size_t count);

/// Rows strictly between `row` and the latest earlier row with the same value; all earlier rows
/// when none has it.
std::int32_t omission_in(std::span<const std::int32_t> series, std::size_t row);

/// The value, omission, amplitude or omission amplitude of the series at `row`, as the table's
/// derivations define them (the first row's previous value being 0).
std::int32_t derived_in(std::span<const std::int32_t> series, derivation kind, std::size_t row);

} // namespace ternivo
