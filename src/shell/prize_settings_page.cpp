/*
 * Reads the bet price and the three prize amounts from the settings store, falling back to
 * prize_table's default for each value the store lacks, and writes them back from the page's
 * edits.
 */
#include "prize_settings_page.h"

#include "core/error.h"
#include "core/text_values.h"

namespace ternivo::shell {

prize_table read_prize_table(const settings_store& store) {
    prize_table prizes;
    prizes.price = store.get_int(prize_price_setting).value_or(prizes.price);
    prizes.single = store.get_int(prize_single_setting).value_or(prizes.single);
    prizes.group3 = store.get_int(prize_group3_setting).value_or(prizes.group3);
    prizes.group6 = store.get_int(prize_group6_setting).value_or(prizes.group6);
    return prizes;
}

prize_texts prize_settings_page::current_texts() const {
    const prize_table prizes = read_prize_table(m_settings);
    return {std::to_string(prizes.price), std::to_string(prizes.single), std::to_string(prizes.group3),
            std::to_string(prizes.group6)};
}

void prize_settings_page::apply(const prize_texts& texts) {
    // Parses one edit and refuses a value below lowest with a message in yuan that names the
    // field. The price must be at least 1 and each prize at least 0.
    const auto read = [](const std::string& text, std::string_view what, int lowest) {
        const std::int32_t value = whole_number_or_throw(text, what);
        if (value < lowest) throw error(std::string(what) + "不能小于" + std::to_string(lowest) + "元");
        return value;
    };
    // All four values are read before any is stored, so a refusal of even the last one leaves the
    // store unchanged.
    const int price = read(texts.price, "每注金额", 1);
    const int single = read(texts.single, "单选奖金", 0);
    const int group3 = read(texts.group3, "组三奖金", 0);
    const int group6 = read(texts.group6, "组六奖金", 0);
    m_settings.set_int(prize_price_setting, price);
    m_settings.set_int(prize_single_setting, single);
    m_settings.set_int(prize_group3_setting, group3);
    m_settings.set_int(prize_group6_setting, group6);
}

} // namespace ternivo::shell
