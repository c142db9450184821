#include "draw_row.h"

namespace ternivo {

std::string reserved_qs_message() {
    return "期数 " + std::to_string(prediction_qs) + " 和 " + std::to_string(candidate_qs) +
           " 由程序保留，不能作为开奖期数";
}

std::optional<field> field_by_name(std::string_view name) {
    for (int i = 0; i < field_count; ++i)
        if (field_names[i] == name) return static_cast<field>(i);
    return std::nullopt;
}

} // namespace ternivo
