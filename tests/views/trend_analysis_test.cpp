/*
 * Tests the trend views: the fixed table of trend radios grouped by tab, the charts trend_charts
 * builds for a radio from a start row, their data text and plotted range, the legends and checked
 * radio each tab keeps, drawing, and paging through draws. trend_case builds a 100-row table of
 * three-digit numbers. It then places both the fixture cursor and a separate view_position on the
 * window's first row. Expected chart values are recomputed here from the raw numbers with digit
 * and omission, so each chart is checked against its definition. Several tests also check that
 * drawing and paging leave the table's rows and cursor as they were.
 */
#include "views/draw_paging.h"
#include "views/trend_analysis.h"

#include "core/error.h"
#include "core/indicators.h"
#include "series_fixture.h"
#include "support/recording_canvas.h"
#include "support/table_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

using namespace ternivo;
using namespace ternivo::views;
using ternivo::testing::recording_canvas;
using ternivo::testing::table_fixture;
using kind = recording_canvas::kind;

namespace {

// Fixed numbers 0..999, e.g. 17, 396, 775 for i = 0, 1, 2, read as hundreds, tens and units
// digits.
std::vector<int> numbers(int count) {
    std::vector<int> n;
    for (int i = 0; i < count; ++i)
        n.push_back((i * 379 + 17) % 1000);
    return n;
}

int digit(int hm, int position) {
    // Position 1 is the hundreds digit, 2 the tens, any other the units: 396 gives 3, 9, 6.
    return position == 1 ? hm / 100 : position == 2 ? hm / 10 % 10 : hm % 10;
}

/// Draws back from `i` to the last earlier draw where `f` has the same value; all earlier draws
/// when none has it.
template <class F> int omission(const std::vector<int>& hm, std::size_t i, F f) {
    int count = 0;
    // Starts at i - 1 and stops at the first earlier draw with the same value; a match just before
    // i gives 0, and i == 0 gives 0 because the loop never runs.
    for (std::size_t j = i; j > 0;) {
        --j;
        if (f(hm[j]) == f(hm[i])) break;
        ++count;
    }
    return count;
}

/// A trend view on 100 draws whose window starts at draw `first`.
struct trend_case {
    // Members are built in declaration order, so the fixture exists before trend takes its draws;
    // position is declared before trend, which keeps it by reference.
    explicit trend_case(std::size_t first = 40) : draws(numbers(100)), f(draws), trend(f.draws(), position) {
        f.at(first);
        position.set_index(f.draws(), first);
    }

    /// Draws the radio `name` on its tab.
    void draw(const char* name) {
        // check reports whether the name matched a radio; show_tab then brings the radio's own tab
        // forward so draw paints that radio.
        EXPECT_TRUE(trend.check(name)) << name;
        trend.show_tab(find_trend_radio(name)->tab);
        trend.draw(cv);
    }

    std::vector<int> draws;
    table_fixture f;
    view_position position;
    trend_analysis trend;
    recording_canvas cv{960, 600};
};

} // namespace

TEST(TrendRadios, EveryTabHasItsRadiosAndEverySeriesIsKnown) {
    // The nine tabs and their radio counts; their total must equal the whole radio table, so every
    // radio belongs to one of these tabs.
    const std::pair<trend_tab, std::size_t> counts[] = {
        {trend_tab::general, 19},      {trend_tab::sums, 26},
        {trend_tab::lgc, 4},           {trend_tab::fgz, 4},
        {trend_tab::dzx, 4},           {trend_tab::l012, 4},
        {trend_tab::lwr, 4},           {trend_tab::general_omission, 21},
        {trend_tab::sums_omission, 26}};
    std::size_t total = 0;
    for (const auto& [tab, count] : counts) {
        EXPECT_EQ(radios_of(tab).size(), count) << tab_info(tab).caption;
        // Every tab's default radio must exist and sit on that tab.
        const trend_radio* fallback = find_trend_radio(tab_info(tab).default_radio);
        ASSERT_NE(fallback, nullptr);
        EXPECT_EQ(fallback->tab, tab);
        total += count;
    }
    EXPECT_EQ(trend_radios().size(), total);

    std::set<std::string_view> names;
    // For every radio the name is unique and starts with rb_, its y range is not empty, its key
    // resolves, and every named series is either a table field or a key.
    for (const trend_radio& r : trend_radios()) {
        EXPECT_TRUE(names.insert(r.object_name).second) << r.object_name;
        EXPECT_TRUE(r.object_name.starts_with("rb_")) << r.object_name;
        EXPECT_LT(r.y_min, r.y_max) << r.object_name;
        EXPECT_TRUE(resolve_key(r.key)) << r.object_name;
        for (const std::string_view s : r.series) {
            if (!s.empty()) {
                EXPECT_TRUE(field_by_name(s) || resolve_key(s)) << r.object_name << " " << s;
            }
        }
    }
}

TEST(TrendRadios, TitlesFollowTheirRules) {
    for (const trend_radio& r : trend_radios()) {
        const std::string first(r.titles[0]), second(r.titles[1]);
        switch (r.tab) {
        case trend_tab::sums:
            // On the sums tab the amplitude title is the value title with a suffix, and the
            // amplitude series is the key plus "zf".
            EXPECT_EQ(second, first + "振幅") << r.object_name;
            EXPECT_EQ(r.series[1], std::string(r.key) + "zf");
            break;
        // On the sums omission tab the series are key plus "yl" and key plus "ylzf", and the
        // second title replaces the first title's ending.
        case trend_tab::sums_omission: {
            // The final "遗漏值" or "遗漏" becomes "遗漏振幅".
            const std::string stem = first.ends_with("遗漏值")
                                         ? first.substr(0, first.size() - std::string("遗漏值").size())
                                         : first.substr(0, first.size() - std::string("遗漏").size());
            EXPECT_EQ(second, stem + "遗漏振幅") << r.object_name;
            EXPECT_EQ(r.series[0], std::string(r.key) + "yl");
            EXPECT_EQ(r.series[1], std::string(r.key) + "ylzf");
            break;
        }
        default:
            break;
        }
    }
    // These three radios draw a value chart alone, with no amplitude chart.
    for (const char* alone : {"rb_ac", "rb_lhgs", "rb_ycz"})
        EXPECT_EQ(find_trend_radio(alone)->kind, trend_kind::value_only) << alone;
    EXPECT_EQ(find_trend_radio("rb_hzyl")->titles[1], "和值遗漏振幅");
    EXPECT_EQ(find_trend_radio("rb_c3ysheyl")->titles[1], "除3余数和遗漏振幅");
    EXPECT_EQ(find_trend_radio("rb_wjheyl")->titles[1], "位积和遗漏振幅");
}

TEST(TrendAnalysis, ValueAndAmplitudeCharts) {
    trend_case t(20);
    // Row 20 is far enough from row 0 that each amplitude can use the draw before it.
    const auto charts = trend_charts(t.f.draws(), *find_trend_radio("rb_hz"), 20);
    ASSERT_EQ(charts.size(), 2u);
    EXPECT_EQ(charts[0].band, chart_band::upper_half);
    EXPECT_EQ(charts[1].band, chart_band::lower_half);
    EXPECT_EQ(charts[0].title, "和值");
    EXPECT_EQ(charts[1].title, "和值振幅");
    ASSERT_EQ(charts[0].values.size(), trend_rows);
    const auto sum = [](int hm) { return hm / 100 + hm / 10 % 10 + hm % 10; };
    for (std::size_t k = 0; k < trend_rows; ++k) {
        const std::size_t i = 20 + k;
        EXPECT_EQ(charts[0].values[k], sum(t.draws[i])) << k;
        // Amplitude is the absolute change of the digit sum from the previous draw: for row 20 it
        // compares with row 19.
        EXPECT_EQ(charts[1].values[k], std::abs(sum(t.draws[i]) - sum(t.draws[i - 1]))) << k;
    }
    // Drawing leaves the table as it was: the charts plot series of their own.
    const auto before = ternivo::testing::rows_of(t.f.table);
    t.draw("rb_hz");
    EXPECT_EQ(ternivo::testing::rows_of(t.f.table), before);
    EXPECT_EQ(t.f.table.cursor(), 20u);
    // Near the end of the table the series is shorter.
    EXPECT_EQ(trend_charts(t.f.draws(), *find_trend_radio("rb_hz"), 60)[0].values.size(), 40u);
}

TEST(TrendAnalysis, OmissionChartsAndTheStoredNumberOmission) {
    trend_case t(20);
    const auto charts = trend_charts(t.f.draws(), *find_trend_radio("rb_baiyl"), 20);
    ASSERT_EQ(charts.size(), 2u);
    EXPECT_EQ(charts[0].title, "百位遗漏值");
    // The hundreds digit's omission chart plots up to 100.
    EXPECT_EQ(charts[0].y_max, 100);
    const auto bai = [](int hm) { return hm / 100; };
    for (std::size_t k = 0; k < charts[0].values.size(); ++k) {
        const std::size_t i = 20 + k;
        EXPECT_EQ(charts[0].values[k], omission(t.draws, i, bai)) << k;
        // Its amplitude is the change between the omissions of consecutive draws.
        EXPECT_EQ(charts[1].values[k], std::abs(omission(t.draws, i, bai) - omission(t.draws, i - 1, bai)))
            << k;
    }
    // The number's omission is the stored field, even where it was left stale.
    t.f.at(25);
    t.f.table.edit();
    t.f.table.write(field::hmyl, 777);
    t.f.table.post();
    const auto stored = trend_charts(t.f.draws(), *find_trend_radio("rb_hmyl"), 20);
    EXPECT_EQ(stored[0].values[5], 777);
    EXPECT_EQ(stored[1].values[5], t.f.table.row(25)[field::hmyl_zf]);
}

// `trend` gives the range a chart draws in: the radio's, widened to a plotted value beyond it.
TEST(TrendAnalysis, TheDataTextGivesTheRangeTheChartDraws) {
    trend_case t(20);
    const trend_radio& radio = *find_trend_radio("rb_hmyl");
    // The first line of the data text: "chart", the chart number, its title, then the low and high
    // ends of the range it draws.
    const auto first_line = [&](int periods) {
        const std::string text = trend_data_text(t.f.draws(), radio, 20, periods);
        return text.substr(0, text.find('\n'));
    };
    // Before the edit no value leaves the radio's range 0..2000.
    EXPECT_EQ(first_line(36), "chart\t1\t号码遗漏值\t0\t2000");
    // The value 7678 is written at row 50, offset 30 from the window start.
    t.f.at(50);
    t.f.table.edit();
    t.f.table.write(field::hmyl, 7678);
    t.f.table.post();
    // Draw 50 is the 31st of the window from 20: plotted with 36 periods, not with 9.
    EXPECT_EQ(first_line(9), "chart\t1\t号码遗漏值\t0\t2000");
    const auto charts = trend_charts(t.f.draws(), radio, 20);
    // 37 rows from row 20 reach row 50, so the range widens above 7678, stays below twice that
    // value, and keeps its low end 0.
    const value_range drawn = band_chart_range(charts[0].values, 37, false, radio.y_min, radio.y_max);
    EXPECT_GE(drawn.to, 7678);
    EXPECT_LT(drawn.to, 2 * 7678);
    EXPECT_EQ(drawn.from, 0);
    // The data text reports the widened range, the one the chart is drawn in.
    EXPECT_EQ(first_line(36), "chart\t1\t号码遗漏值\t0\t" + std::to_string(drawn.to));
    // Category charts keep their codes' range.
    EXPECT_EQ(band_chart_range(charts[0].values, 37, true, 1, 27), (value_range{1, 27}));
}

TEST(TrendAnalysis, ClassChartsByPositionCountsAndTypes) {
    trend_case t;
    // Maps a digit to 1, 2 or 3 by its remainder of 3: 0, 3, 6, 9 give 1.
    const auto road = [](int d) { return d % 3 + 1; };

    // One chart per digit position, each in its own third of the image, plotted on 1..3 with
    // labelled codes; the label slot 4 above the top code is empty.
    const auto by_position = trend_charts(t.f.draws(), *find_trend_radio("rb_wd012l"), 40);
    ASSERT_EQ(by_position.size(), 3u);
    const chart_band thirds[] = {chart_band::upper_third, chart_band::middle_third, chart_band::lower_third};
    const char* titles[] = {"百位012路走势", "十位012路走势", "个位012路走势"};
    for (int p = 0; p < 3; ++p) {
        const trend_chart& c = by_position[static_cast<std::size_t>(p)];
        EXPECT_EQ(c.band, thirds[p]);
        EXPECT_EQ(c.title, titles[p]);
        EXPECT_EQ(c.y_max, 4);
        EXPECT_TRUE(c.labels.use_labels);
        EXPECT_EQ(c.labels.labels[1], "0路");
        EXPECT_EQ(c.labels.labels[3], "2路");
        EXPECT_EQ(c.labels.labels[4], "");
        for (std::size_t k = 0; k < c.values.size(); ++k)
            EXPECT_EQ(c.values[k], road(digit(t.draws[40 + k], p + 1)));
    }

    // The middle chart counts, for each draw, the digits whose remainder of 3 is 1; it plots plain
    // counts without labels.
    const auto counts = trend_charts(t.f.draws(), *find_trend_radio("rb_012lgs"), 40);
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[1].title, "1路码个数走势");
    EXPECT_FALSE(counts[1].labels.use_labels);
    for (std::size_t k = 0; k < counts[1].values.size(); ++k) {
        int ones = 0;
        for (int p = 1; p <= 3; ++p)
            ones += road(digit(t.draws[40 + k], p)) == 2;
        EXPECT_EQ(counts[1].values[k], ones);
    }

    // One chart over the whole image coding the three remainders in order as 1..27: 396 (all
    // remainder 0) gives 1, while 222 (all remainder 2) gives 2·9 + 2·3 + 3 = 27.
    const auto ordered = trend_charts(t.f.draws(), *find_trend_radio("rb_012ltz"), 40);
    ASSERT_EQ(ordered.size(), 1u);
    EXPECT_EQ(ordered[0].band, chart_band::whole);
    EXPECT_EQ(ordered[0].title, "");
    EXPECT_EQ(ordered[0].y_max, 28);
    EXPECT_EQ(ordered[0].labels.labels[27], "27");
    for (std::size_t k = 0; k < ordered[0].values.size(); ++k) {
        const int hm = t.draws[40 + k];
        EXPECT_EQ(ordered[0].values[k],
                  (road(digit(hm, 1)) - 1) * 9 + (road(digit(hm, 2)) - 1) * 3 + road(digit(hm, 3)));
    }

    // The code is how many digits fall in each remainder group, as three decimal digits, mapped to
    // its 1-based place in `order`: 396 has three digits of remainder 0, code 300, place 10.
    const auto group = trend_charts(t.f.draws(), *find_trend_radio("rb_012lzt"), 40);
    EXPECT_EQ(group[0].y_max, 11);
    EXPECT_EQ(group[0].labels.labels[10], "10");
    for (std::size_t k = 0; k < group[0].values.size(); ++k) {
        int n[4] = {};
        for (int p = 1; p <= 3; ++p)
            ++n[road(digit(t.draws[40 + k], p))];
        const int code = 100 * n[1] + 10 * n[2] + n[3];
        const int order[] = {3, 12, 21, 30, 102, 111, 120, 201, 210, 300};
        EXPECT_EQ(group[0].values[k],
                  std::find(std::begin(order), std::end(order), code) - std::begin(order) + 1);
    }
}

TEST(TrendAnalysis, LegendsFollowTheCheckedRadio) {
    trend_case t;
    // No legend before a radio on that tab is checked.
    EXPECT_EQ(t.trend.legend(trend_tab::lgc), "");
    t.trend.check("rb_lgczt");
    EXPECT_EQ(t.trend.legend(trend_tab::lgc), "1=三传,2=一孤二传,3=二孤一传,4=三孤,5=一邻二传,6=一邻一传一孤,"
                                              "7=一邻二孤,8=二邻一传,9=二邻一孤,10=三邻");
    // A radio of the same tab replaces the legend; a radio without one leaves it empty.
    t.trend.check("rb_lgctz");
    EXPECT_TRUE(t.trend.legend(trend_tab::lgc).starts_with("1-邻邻邻，2-邻邻孤"));
    EXPECT_TRUE(t.trend.legend(trend_tab::lgc).ends_with("27-传传传"));
    t.trend.check("rb_wdlgc");
    EXPECT_EQ(t.trend.legend(trend_tab::lgc), "");
    // Each class tab keeps its own choice.
    t.trend.check("rb_012lzt");
    EXPECT_EQ(t.trend.checked(trend_tab::lgc).object_name, "rb_wdlgc");
    EXPECT_TRUE(t.trend.legend(trend_tab::l012).starts_with("1=三个2路,"));
    // An unknown name checks nothing and returns false.
    EXPECT_FALSE(t.trend.check("rb_nosuch"));
}

TEST(TrendAnalysis, AcTakesTheWholeImage) {
    trend_case t;
    t.draw("rb_ac");
    const auto* title = t.cv.text_op("AC值");
    ASSERT_NE(title, nullptr);
    // Band 0: the x axis 40 pixels above the bottom; labels 2 and 3 above the minimum 1.
    const auto lines = t.cv.of(kind::line);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const auto& l) { return l.y1 == 560 && l.y2 == 560 && l.x2 - l.x1 > 800; }));
    EXPECT_NE(t.cv.text_op("2"), nullptr);
    EXPECT_NE(t.cv.text_op("3"), nullptr);
    // One dot per row of the window from row 40.
    EXPECT_EQ(t.cv.of(kind::ellipse).size(), 37u);
}

TEST(TrendAnalysis, OnTheLastRowOneDotWithoutLabels) {
    // Row 99 is the last row, so each chart gets one row to plot.
    trend_case t(99);
    t.draw("rb_kd");
    // Two charts, each a single dot on the y axis and no value label above it.
    const auto dots = t.cv.of(kind::ellipse);
    ASSERT_EQ(dots.size(), 2u);
    for (const auto& d : t.cv.texts())
        EXPECT_TRUE(d == "跨度" || d == "跨度振幅" || (d.size() == 1 && d[0] >= '1' && d[0] <= '9')) << d;
}

TEST(TrendAnalysis, APredictionRowAtTheWindowsEndGetsTheForecastBand) {
    trend_case t;
    // The appended row makes 101 rows, the last a prediction row.
    ternivo::testing::append_prediction_row(t.f.table, 321);
    // Moves the view's window back so that it ends on the newest row, the prediction row.
    t.position.before_newest(t.f.draws(), 36);
    t.trend.check("rb_hz");
    t.trend.draw(t.cv);
    const auto rectangles = t.cv.of(kind::rectangle);
    // The forecast band is a dotted red rectangle in each of the two charts, with its label text
    // drawn.
    ASSERT_EQ(rectangles.size(), 2u); // one per chart
    EXPECT_EQ(rectangles[0].pen, colours::red);
    EXPECT_EQ(rectangles[0].style, pen_style::dot);
    EXPECT_NE(t.cv.text_op("预测区"), nullptr);
}

TEST(TrendAnalysis, AnalysedKey) {
    trend_case t;
    t.trend.check("rb_kd");
    // On the general tab the key is the checked radio's.
    EXPECT_EQ(t.trend.analysed_key(), "kd");
    t.trend.show_tab(trend_tab::sums);
    t.trend.check("rb_wjhe");
    EXPECT_EQ(t.trend.analysed_key(), "wjhe");
    // The class and omission tabs give "hz", whatever radio was checked before.
    for (const trend_tab other : {trend_tab::lgc, trend_tab::general_omission, trend_tab::sums_omission}) {
        t.trend.show_tab(other);
        EXPECT_EQ(t.trend.analysed_key(), "hz");
    }
}

TEST(DrawPaging, MovesStopAtTheEnds) {
    table_fixture f(numbers(100));
    struct step {
        std::size_t from;
        paging_move move;
        int period;
        std::size_t to;
    } steps[] = {
        {10, paging_move::next_page, 60, 70}, {50, paging_move::next_page, 60, 99},
        {0, paging_move::prior_page, 36, 0},  {20, paging_move::prior_page, 36, 0},
        {50, paging_move::prior_page, 45, 5}, {99, paging_move::next_row, 36, 99},
        {0, paging_move::prior_row, 36, 0},   {30, paging_move::next_row, 36, 31},
        {30, paging_move::prior_row, 36, 29},
    };
    // The cursor is kept to show that paging moves only the view_position.
    const std::size_t cursor = f.table.cursor();
    view_position position;
    for (const step& s : steps) {
        position.set_index(f.draws(), s.from);
        page_draws(f.draws(), position, s.move, s.period);
        EXPECT_EQ(position.index_in(f.draws()), s.to) << s.from << " " << static_cast<int>(s.move);
    }
    // The table's cursor is not the views' position.
    EXPECT_EQ(f.table.cursor(), cursor);
}

TEST(DrawPaging, JumpSeeksTheTypedDraw) {
    table_fixture f(numbers(100));
    view_position position;
    position.set_index(f.draws(), 10);
    // Surrounding spaces are ignored; draw 2020051 is row 50.
    EXPECT_EQ(jump_to_draw(f.draws(), position, " 2020051 "), "");
    EXPECT_EQ(position.index_in(f.draws()), 50u);
    // Empty text returns an empty message.
    EXPECT_EQ(jump_to_draw(f.draws(), position, ""), "");
    // No row has the draw: nothing moves, and the user is told.
    EXPECT_EQ(jump_to_draw(f.draws(), position, "2019001"), "没有第2019001期的开奖记录");
    EXPECT_EQ(position.index_in(f.draws()), 50u);
    // Text that is not a number throws, and the position stays at row 50.
    EXPECT_THROW(jump_to_draw(f.draws(), position, "20a0"), error);
    EXPECT_EQ(position.index_in(f.draws()), 50u);
}
