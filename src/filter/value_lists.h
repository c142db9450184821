#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ternivo {

/// An ordered list of values with room for 2001 of them, addressed by position from 1. Items keep
/// their insertion order; duplicates are allowed. The value set of every filter condition.
class value_list {
  public:
    static constexpr int capacity = 2001;

    void clear() { m_items.clear(); }
    /// Appends a value; refuses (throws `error`) when the list is full.
    void add(std::int32_t value);
    /// Replaces the values; refuses (throws `error`, the list unchanged) more than the list holds.
    void assign(std::span<const std::int32_t> values);
    int count() const { return static_cast<int>(m_items.size()); }
    bool empty() const { return m_items.empty(); }
    /// The item at `position` (1..count); -1 for a position outside the list.
    std::int32_t item(int position) const;
    bool contains(std::int32_t value) const;
    std::span<const std::int32_t> values() const { return m_items; }

    /// The values in list order, each followed by two blanks ("0  1  2  ").
    std::string display_text() const;

    bool operator==(const value_list&) const = default;

  private:
    std::vector<std::int32_t> m_items;
};

/// One bet: the three digits of a number 000..999.
struct bet_number {
    std::uint8_t bai = 0;
    std::uint8_t shi = 0;
    std::uint8_t ge = 0;

    static bet_number of(int number) {
        return {static_cast<std::uint8_t>(number / 100), static_cast<std::uint8_t>(number / 10 % 10),
                static_cast<std::uint8_t>(number % 10)};
    }
    int number() const { return 100 * bai + 10 * shi + ge; }
    bool operator==(const bet_number&) const = default;
};

/// An ordered list of three-digit numbers with room for 1010 of them, addressed by position from 1.
/// Entries keep their insertion order; duplicates are allowed. The bet set and the result set.
class bet_list {
  public:
    static constexpr int capacity = 1010;

    void clear() { m_entries.clear(); }
    /// Appends a number by its digits (each 0..9); refuses (throws `error`) when the list is full.
    void add(int bai, int shi, int ge);
    void add(bet_number entry) { add(entry.bai, entry.shi, entry.ge); }
    void add_number(int number) { add(bet_number::of(number)); }
    void remove_last() { m_entries.pop_back(); }
    int count() const { return static_cast<int>(m_entries.size()); }
    bool empty() const { return m_entries.empty(); }
    /// The entry at `position` (1..count).
    bet_number entry(int position) const;
    std::span<const bet_number> entries() const { return m_entries; }
    std::vector<int> numbers() const;

    bool operator==(const bet_list&) const = default;

  private:
    std::vector<bet_number> m_entries;
};

} // namespace ternivo
