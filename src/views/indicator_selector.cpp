/*
 * Holds the selector's source, key, formula, name and range texts, and builds the analysed series
 * from them when the analysis starts. choose_key refills the name and range from the catalogue,
 * while use_formula and formula_entered overwrite the name for the formula path. start reads the
 * range texts as they stand at that moment, so any edits through set_range_texts or choose_key
 * must come before it.
 */
#include "indicator_selector.h"

#include "core/catalogue.h"
#include "core/error.h"
#include "core/text_values.h"

namespace ternivo::views {

std::span<const helper_page> selector_pages() {
    const auto pages = helper_pages();
    std::size_t n = 0;
    // Pages from the operators page onward are left out; when no page has that caption, every page
    // is returned.
    while (n < pages.size() && pages[n].caption != "运算符及函数")
        ++n;
    return pages.first(n);
}

indicator_selector::indicator_selector(const history& table) : m_table(table) {
    // m_name starts empty, so a default key the catalogue lacks leaves the name empty.
    choose_key(m_key);
}

void indicator_selector::set_range_texts(std::string from, std::string to) {
    m_range_from = std::move(from);
    m_range_to = std::move(to);
}

std::optional<std::string> indicator_selector::pick_line(const std::optional<std::string>& line) {
    if (!line) return std::string(pick_a_line_message);
    choose_key(helper_key_of_text(*line));
    return std::nullopt;
}

void indicator_selector::choose_key(std::string_view key) {
    m_key = std::string(key);
    // A key the catalogue does not list keeps the name and range shown.
    if (const auto entry = catalogue_entry(m_key)) {
        m_name = entry->label;
        m_range_from = std::to_string(entry->low);
        m_range_to = std::to_string(entry->high);
    }
}

void indicator_selector::use_indicator() {
    m_source = series_source::indicator;
    choose_key(m_key);
}

void indicator_selector::use_formula() {
    m_source = series_source::formula;
    m_name = std::string(custom_indicator_name);
    m_range_from = "0";
    m_range_to = "27";
}

void indicator_selector::formula_entered(const std::optional<std::string>& text) {
    if (text) m_formula = *text;
    // On Cancel the previous formula stays, but the name is still rebuilt from it.
    m_name = std::string(custom_indicator_name) + "(" + m_formula + ")";
}

analysed_series indicator_selector::start(formula_evaluator& evaluator) {
    // Cleared first so that an indicator run, or a formula that fails, keeps no warning from an
    // earlier start.
    m_warning.clear();
    // The range texts are converted before any series is computed.
    const auto [from, to] = value_range_of(m_range_from, m_range_to);
    analysed_series series{m_name, from, to, {}};
    if (m_source == series_source::indicator) {
        series.values = indicator_series(m_table, m_key);
    } else {
        const std::string formula = trim_blanks(m_formula);
        const formula_result r = formula_series(evaluator, m_table, formula, series.values);
        // A failing formula throws before the warning is set, so the warning stays empty.
        if (!r.ok) throw error(formula_failure_message(r));
        m_warning = formula_evaluator::prepare(formula).unknown_key_warning();
    }
    return series;
}

} // namespace ternivo::views
