/*
 * Implements two bounded lists addressed by position from 1: `value_list` holds 32-bit values and
 * `bet_list` holds three-digit numbers stored as digit triples. Each adding method checks the
 * capacity or the input before it touches the storage, so a thrown `error` leaves the list as it
 * was.
 */
#include "value_lists.h"

#include "core/error.h"

#include <algorithm>
#include <charconv>

namespace ternivo {

namespace {

[[noreturn]] void refuse_full_list() {
    throw error("取值列表最多只能容纳" + std::to_string(value_list::capacity) + "个值");
}

} // namespace

void value_list::add(std::int32_t value) {
    if (count() >= capacity) refuse_full_list();
    m_items.push_back(value);
}

void value_list::assign(std::span<const std::int32_t> values) {
    if (values.size() > static_cast<std::size_t>(capacity)) refuse_full_list();
    m_items.assign(values.begin(), values.end());
}

std::int32_t value_list::item(int position) const {
    // Positions outside 1..count give -1 instead of throwing, unlike `bet_list::entry`.
    if (position < 1 || position > count()) return -1;
    return m_items[static_cast<std::size_t>(position - 1)];
}

bool value_list::contains(std::int32_t value) const {
    return std::find(m_items.begin(), m_items.end(), value) != m_items.end();
}

std::string value_list::display_text() const {
    std::string text;
    // Reserves six bytes a value, which is enough for a four-character value and its two blanks;
    // longer values make the string grow.
    text.reserve(m_items.size() * 6);
    char digits[16];
    for (const std::int32_t v : m_items) {
        // The longest `int32_t`, -2147483648, needs 11 characters, so the 16-byte buffer always
        // fits it. Only the bytes up to the pointer `to_chars` returns are appended.
        text.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
        text += "  ";
    }
    return text;
}

void bet_list::add(int bai, int shi, int ge) {
    if (count() >= capacity) throw error("号码列表最多只能容纳" + std::to_string(capacity) + "注");
    const auto digit = [](int d) {
        if (d < 0 || d > 9) throw error("号码的每一位必须是0～9的数字");
        return static_cast<std::uint8_t>(d);
    };
    // The digits are checked left to right before the push. `add(1, 10, 2)` throws at the middle
    // digit and leaves the list unchanged.
    m_entries.push_back({digit(bai), digit(shi), digit(ge)});
}

bet_number bet_list::entry(int position) const {
    if (position < 1 || position > count()) throw error("号码列表中没有第" + std::to_string(position) + "注");
    return m_entries[static_cast<std::size_t>(position - 1)];
}

std::vector<int> bet_list::numbers() const {
    std::vector<int> out;
    out.reserve(m_entries.size());
    for (const auto& e : m_entries)
        out.push_back(e.number());
    return out;
}

} // namespace ternivo
