#pragma once

#include "settings_store.h"

#include "filter/filter_check.h"

#include <string>
#include <string_view>

namespace ternivo::shell {

/// Names of the prize table's settings: the price of a bet and the prizes of 单选, 组三 and 组六,
/// whole yuan, the same for both games.
inline constexpr std::string_view prize_price_setting = "prize/price";
inline constexpr std::string_view prize_single_setting = "prize/single";
inline constexpr std::string_view prize_group3_setting = "prize/group3";
inline constexpr std::string_view prize_group6_setting = "prize/group6";

/// The prize table kept in the store; a value it does not hold has its default.
prize_table read_prize_table(const settings_store& store);

/// The four edits of the settings page "奖金设置".
struct prize_texts {
    std::string price;
    std::string single;
    std::string group3;
    std::string group6;
};

/// The logic of the settings page "奖金设置".
class prize_settings_page {
  public:
    explicit prize_settings_page(settings_store& settings) : m_settings(settings) {}

    prize_texts current_texts() const;
    /// "确定": stores the four values. A price that is not a whole number from 1, or a prize that is
    /// not a whole number from 0, is refused with a message naming it, and nothing is stored.
    void apply(const prize_texts& texts);

  private:
    settings_store& m_settings;
};

} // namespace ternivo::shell
