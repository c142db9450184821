#include "draw_row.h"

namespace ternivo {

std::optional<field> field_by_name(std::string_view name) {
    for (int i = 0; i < field_count; ++i)
        if (field_names[i] == name) return static_cast<field>(i);
    return std::nullopt;
}

bool draw_row::same_stored_fields(const draw_row& other) const {
    for (int i = 0; i < field_count; ++i)
        if (!is_scratch_field(static_cast<field>(i)) && values[i] != other.values[i]) return false;
    return true;
}

} // namespace ternivo
