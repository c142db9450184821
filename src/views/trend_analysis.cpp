/*
 * Turns a trend radio into charts over a window of up to 70 draw rows, and either draws them or
 * writes them as text. series_source resolves a series name once, into a stored field or an
 * indicator key. trend_charts picks the bands for the radio's kind, its category labels and one
 * series per band. Both trend_analysis::draw and trend_data_text go through trend_charts, so drawn
 * and copied data come from the same rows. trend_analysis keeps the active tab, one checked radio
 * per tab in m_checked, and the period count; its window starts at the shared view_position's row.
 */
#include "trend_analysis.h"

#include "core/indicators.h"

#include <algorithm>
#include <optional>
#include <string>

namespace ternivo::views {

namespace {

/// A trend series resolved once: a stored field, or an indicator key.
struct series_source {
    // Both lookups run at construction. at uses the stored field when field_by_name found one and
    // the indicator key otherwise, so a name that is both is read as the stored field.
    explicit series_source(std::string_view name)
        : stored(field_by_name(name)), key(resolve_key_or_sum(name)) {}

    std::int32_t at(const history& table, std::size_t index) const {
        return stored ? table.row(index)[*stored] : value_at(table, key, index);
    }

    std::optional<field> stored;
    key_ref key;
};

// The band count fixes how many charts a radio gets: two for the value or omission kinds with
// amplitude, three for the class kinds, and one whole-height chart for the rest.
std::vector<chart_band> bands_of(trend_kind kind) {
    switch (kind) {
    case trend_kind::value_and_amplitude:
    case trend_kind::omission_and_amplitude:
        return {chart_band::upper_half, chart_band::lower_half};
    case trend_kind::class_by_position:
    case trend_kind::class_counts:
        return {chart_band::upper_third, chart_band::middle_third, chart_band::lower_third};
    case trend_kind::value_only:
    case trend_kind::group_type:
    case trend_kind::ordered_type:
        break;
    }
    return {chart_band::whole};
}

/// Category names of a radio's charts: the class names by position, the code numbers of the type
/// charts; none for the others.
category_labels labels_of(const trend_radio& radio) {
    category_labels labels;
    const auto number_codes = [&](int last) {
        for (int code = 1; code <= last; ++code)
            labels.labels[static_cast<std::size_t>(code)] = std::to_string(code);
    };
    switch (radio.kind) {
    case trend_kind::class_by_position: {
        const auto family = tab_info(radio.tab).family;
        // A tab with no class family returns the labels as default-constructed, with use_labels
        // left untouched.
        if (!family) break;
        labels.use_labels = true;
        clear_category_labels(labels);
        const auto& names = info(*family).class_names;
        // Class names fill slots from 1, the same slots the code numbers use; slot 0 stays
        // cleared.
        for (std::size_t k = 0; k < names.size(); ++k)
            labels.labels[k + 1] = std::string(names[k]);
        break;
    }
    case trend_kind::group_type:
        labels.use_labels = true;
        clear_category_labels(labels);
        number_codes(10);
        break;
    case trend_kind::ordered_type:
        labels.use_labels = true;
        clear_category_labels(labels);
        number_codes(27);
        break;
    default:
        break;
    }
    return labels;
}

} // namespace

std::int32_t trend_value(const history& table, std::string_view series, std::size_t index) {
    // Resolves the name again on every call; trend_charts resolves it once per chart instead.
    return series_source(series).at(table, index);
}

std::vector<trend_chart> trend_charts(const history& table, const trend_radio& radio, std::size_t first) {
    const std::vector<chart_band> bands = bands_of(radio.kind);
    const category_labels labels = labels_of(radio);
    // A closed table, or a first row at or past the end, gives charts with empty series rather
    // than an error.
    const bool has_rows = table.is_open() && first < table.row_count();
    // At most trend_rows values are taken: with 100 rows and first 50, each series has 50 values.
    const std::size_t rows = has_rows ? std::min(trend_rows, table.row_count() - first) : 0;
    std::vector<trend_chart> charts;
    // A radio gets one chart per band it has a series for. Titles are read at the same index, so a
    // radio needs at least as many titles as the charts made.
    for (std::size_t k = 0; k < bands.size() && k < radio.series.size(); ++k) {
        trend_chart chart;
        chart.band = bands[k];
        chart.title = std::string(radio.titles[k]);
        chart.y_min = radio.y_min;
        chart.y_max = radio.y_max;
        chart.labels = labels;
        const series_source source(radio.series[k]);
        chart.values.reserve(rows);
        for (std::size_t i = 0; i < rows; ++i)
            chart.values.push_back(source.at(table, first + i));
        charts.push_back(std::move(chart));
    }
    return charts;
}

std::string trend_data_text(const history& table, const trend_radio& radio, std::size_t first, int periods) {
    // The chart plots the window's first draw and the `periods` draws after it.
    const std::size_t plotted = static_cast<std::size_t>(periods) + 1;
    std::string text;
    for (const trend_chart& chart : trend_charts(table, radio, first)) {
        // The range the chart draws: widened to the plotted values beyond the radio's range.
        const value_range drawn =
            band_chart_range(chart.values, plotted, chart.labels.use_labels, chart.y_min, chart.y_max);
        // The band is written as its enum's integer value.
        text += "chart\t" + std::to_string(static_cast<int>(chart.band)) + '\t' + chart.title + '\t' +
                std::to_string(drawn.from) + '\t' + std::to_string(drawn.to) + '\n';
        for (std::size_t k = 0; k < chart.values.size() && k < plotted; ++k)
            text += std::to_string(table.row(first + k).qs()) + '\t' + std::to_string(chart.values[k]) + '\n';
    }
    return text;
}

std::string trend_analysis::data_text() const {
    const bool has_rows = m_table.is_open() && !m_table.is_empty();
    // Without rows the text is empty, with not even the chart lines.
    if (!has_rows) return {};
    return trend_data_text(m_table, checked(m_tab), m_position.index_in(m_table), m_period);
}

trend_analysis::trend_analysis(const history& table, const view_position& position)
    : m_table(table), m_position(position) {
    // Every tab starts on its default radio. checked dereferences these pointers without a test,
    // so each default name must exist in the radio table.
    for (const trend_tab_info& tab : trend_tabs())
        m_checked[static_cast<std::size_t>(tab.tab)] = find_trend_radio(tab.default_radio);
}

const trend_radio& trend_analysis::checked(trend_tab tab) const {
    return *m_checked[static_cast<std::size_t>(tab)];
}

bool trend_analysis::check(std::string_view object_name) {
    const trend_radio* radio = find_trend_radio(object_name);
    if (!radio) return false;
    // The radio is stored under its own tab, which need not be the active one. An unknown name
    // leaves every tab's choice unchanged.
    m_checked[static_cast<std::size_t>(radio->tab)] = radio;
    return true;
}

std::string_view trend_analysis::legend(trend_tab tab) const {
    switch (checked(tab).kind) {
    case trend_kind::group_type:
        return tab_info(tab).group_legend;
    case trend_kind::ordered_type:
        return tab_info(tab).ordered_legend;
    default:
        return {};
    }
}

std::string_view trend_analysis::analysed_key() const {
    // Only the checked radios of the general and sums tabs supply the key; every other tab
    // analyses hz whatever is checked.
    if (m_tab == trend_tab::general || m_tab == trend_tab::sums) return checked(m_tab).key;
    return "hz";
}

void trend_analysis::draw(canvas& cv) {
    const bool has_rows = m_table.is_open() && !m_table.is_empty();
    // With no rows the window starts at 0, and each chart is drawn with an empty series.
    const std::size_t first = has_rows ? m_position.index_in(m_table) : 0;
    for (const trend_chart& chart : trend_charts(m_table, checked(m_tab), first)) {
        // All charts share m_frame and m_crosshair. In this call y_max is passed before y_min.
        draw_band_chart(m_frame, cv, m_table, first, chart.values, chart.labels, chart.band, chart.y_max,
                        chart.y_min, chart.title, m_period, m_crosshair);
    }
}

} // namespace ternivo::views
