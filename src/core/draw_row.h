#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ternivo {

/// Reserved draw numbers; both sort after every real draw.
inline constexpr std::int32_t prediction_qs = 9999999;
inline constexpr std::int32_t candidate_qs = 8888888;
constexpr bool is_reserved_qs(std::int64_t qs) {
    return qs == prediction_qs || qs == candidate_qs;
}
/// Why a reserved number cannot be the number of a real draw.
std::string reserved_qs_message();

/// Fields of the draw table in their stored order. The first five positions are read by position.
enum class field : int {
    qs = 0,
    hm,
    bai,
    shi,
    ge,
    bailwr,
    shilwr,
    gelwr,
    hmyl,
    hmyl_zf,
};
inline constexpr int field_count = 10;

inline constexpr std::array<std::string_view, field_count> field_names = {
    "qs", "hm", "bai", "shi", "ge", "bailwr", "shilwr", "gelwr", "hmyl", "hmyl_zf"};

constexpr std::string_view field_name(field f) {
    return field_names[static_cast<int>(f)];
}
std::optional<field> field_by_name(std::string_view name);

/// A draw's date as the number yyyymmdd (20041018); 0 when the date is not known. Kept beside
/// the fields: no computation reads it.
using draw_date = std::int32_t;

/// "2004-10-18"; empty for an unknown date.
std::string date_text(draw_date date);
/// The date written "2004-10-18" or "2004/10/18" (month and day in one or two digits), alone or
/// followed by a note after a blank or in brackets ("2026-06-13(六)", "2025-07-29 21:15:00"), when
/// it is a day of the calendar from 1900 to 2999; nothing for any other text.
std::optional<draw_date> parse_date_text(std::string_view text);
/// Whether the text starts like a date (four digits, then "-" or "/"), be it a valid one or not.
bool looks_like_date(std::string_view text);

/// One draw: all fields are integers; the date rides along.
struct draw_row {
    std::array<std::int32_t, field_count> values{};
    draw_date date = 0;

    std::int32_t& operator[](field f) { return values[static_cast<int>(f)]; }
    std::int32_t operator[](field f) const { return values[static_cast<int>(f)]; }

    std::int32_t qs() const { return (*this)[field::qs]; }
    std::int32_t hm() const { return (*this)[field::hm]; }
    std::int32_t bai() const { return (*this)[field::bai]; }
    std::int32_t shi() const { return (*this)[field::shi]; }
    std::int32_t ge() const { return (*this)[field::ge]; }

    bool operator==(const draw_row&) const = default;
};

} // namespace ternivo
