#pragma once

#include "analysed_series.h"

#include "core/draw_table.h"
#include "formula/formula_engine.h"
#include "formula/helper_lists.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ternivo::views {

inline constexpr std::string_view selector_caption = "指标剖析";
inline constexpr std::string_view pick_a_line_message = "请在列表框中双击你要输入的内容";
inline constexpr std::string_view custom_indicator_name = "自定义指标";

/// The key lists of the selector: the pages of the auxiliary input up to "其它指标" (the operators
/// are no series).
std::span<const helper_page> selector_pages();

/// Where the analysed series comes from: a catalogue indicator (选择系统已有指标) or a formula.
enum class series_source { indicator, formula };

/// The selector "指标剖析": chooses the series and its name and value range, and computes the series
/// for the result form.
class indicator_selector {
  public:
    explicit indicator_selector(const history& table);

    series_source source() const { return m_source; }
    const std::string& key() const { return m_key; }
    const std::string& formula() const { return m_formula; }
    const std::string& name() const { return m_name; }
    const std::string& range_from_text() const { return m_range_from; }
    const std::string& range_to_text() const { return m_range_to; }

    void set_formula(std::string text) { m_formula = std::move(text); }
    void set_name(std::string text) { m_name = std::move(text); }
    void set_range_texts(std::string from, std::string to);

    /// A click on a list line (nothing when no line is selected): the key before the first blank
    /// becomes the indicator, with its catalogue name and range. Returns the message to show.
    std::optional<std::string> pick_line(const std::optional<std::string>& line);
    /// The indicator `key`, with its catalogue name and range when the catalogue has it.
    void choose_key(std::string_view key);
    /// 选择系统已有指标: back to the indicator, whose catalogue entry fills name and range again.
    void use_indicator();
    /// 自定义指标(公式): name "自定义指标", range 0..27.
    void use_formula();
    /// The auxiliary input closed: its text on OK, nothing on Cancel. Either way the name becomes
    /// "自定义指标(" + formula + ")".
    void formula_entered(const std::optional<std::string>& text);

    /// 开始剖析: checks the range, computes the series (a formula through `evaluator`) and returns
    /// what the result form shows. A failing formula gives "公式有误:" + the engine's message as
    /// `error`.
    analysed_series start(formula_evaluator& evaluator);
    /// What the last start has to tell of the formula: names in it that are no indicator key.
    const std::string& warning() const { return m_warning; }

  private:
    const history& m_table;
    series_source m_source = series_source::indicator;
    std::string m_key = "bai";
    std::string m_formula;
    std::string m_warning;
    std::string m_name;
    std::string m_range_from = "0";
    std::string m_range_to = "9";
};

} // namespace ternivo::views
