/*
 * Benchmarks the analysis views over the shared benchmark history: omission statistics over every
 * draw, series built by formula and by catalogue indicator, and one redraw of each chart tab.
 * Chart cases share chart_bench, which begins an analysis on an indicator's series and puts the
 * table cursor 36 rows before its end. Each iteration then builds the chart's data from that
 * window and draws it on a fresh recording canvas. Cases that clear the draws' cache in every
 * iteration time the computation from scratch rather than reading values the previous iteration
 * left behind.
 */
#include "bench_history.h"

#include "support/recording_canvas.h"

#include "formula/formula_engine.h"
#include "views/analysed_series.h"
#include "views/arrangement_charts.h"
#include "views/indicator_analysis.h"
#include "views/moving_average_chart.h"
#include "views/omission_trend_chart.h"
#include "views/value_charts.h"

#include <benchmark/benchmark.h>

#include <span>
#include <string>
#include <vector>

using namespace ternivo;

namespace {

/// The omission statistics of an indicator's series over every draw of the history, as the
/// omission chart's 重新统计 computes them.
void omission_statistics_of(benchmark::State& state, const char* key, std::int32_t range_to) {
    bench::bench_history history;
    views::indicator_analysis analysis(history.draws);
    // The series is computed once, before the loop, so the timed part is compute alone.
    analysis.begin({key, 0, range_to, views::indicator_series(history.draws, key)});
    // The period numbers of the first and last rows, as text, make the statistics span the whole
    // table.
    const std::string first = std::to_string(history.table.row(0).qs());
    const std::string last = std::to_string(history.table.row(history.table.row_count() - 1).qs());
    for (auto _ : state) {
        analysis.omission().compute(first, last);
        // Touching the result slots keeps the computation from being dropped as unused.
        benchmark::DoNotOptimize(analysis.omission().statistics().value_slots.data());
    }
}

} // namespace

static void omission_statistics_hz(benchmark::State& state) {
    omission_statistics_of(state, "hz", 27);
}
BENCHMARK(omission_statistics_hz)->Unit(benchmark::kMillisecond);

static void omission_statistics_hm(benchmark::State& state) {
    // The range 0..999 is far wider than the sum's 0..27 above.
    omission_statistics_of(state, "hm", 999);
}
BENCHMARK(omission_statistics_hm)->Unit(benchmark::kMillisecond);

// 开始剖析 of a formula that reads the previous draw and an omission: evaluated at every row.
static void formula_series_every_row(benchmark::State& state) {
    bench::bench_history history;
    formula_evaluator engine(history.draws);
    for (auto _ : state) {
        // Without this clear, every row's [-1]hz and getylz(kd) would be read from the values the
        // previous iteration cached.
        history.draws.cache().clear();
        std::vector<std::int32_t> values;
        const formula_result r = views::formula_series(engine, history.draws, "[-1]hz+getylz(kd)", values);
        // A formula that fails to check ends the case with the engine's message instead of timing
        // an error path.
        if (!r.ok) state.SkipWithError(r.message.c_str());
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(formula_series_every_row)->Unit(benchmark::kMillisecond);

// 开始剖析 of a catalogue indicator: its series at every row.
static void indicator_series_every_row(benchmark::State& state) {
    bench::bench_history history;
    for (auto _ : state) {
        // Cleared for the same reason as above: each iteration builds hzyl at every row anew.
        history.draws.cache().clear();
        const std::vector<std::int32_t> values = views::indicator_series(history.draws, "hzyl");
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(indicator_series_every_row)->Unit(benchmark::kMillisecond);

namespace {

/// The result form on the sum of every draw, the table standing 36 draws before its end as after
/// 开始剖析; each iteration redraws a tab as the window does: its data computed and drawn on a
/// canvas the size of a full-screen chart.
struct chart_bench {
    // With no arguments, the chart is on the sum hz over 0..27.
    explicit chart_bench(const char* key = "hz", std::int32_t range_to = 27) : analysis(history.draws) {
        analysis.begin({key, 0, range_to, views::indicator_series(history.draws, key)});
        // last followed by move_by(-36) leaves the cursor on the 37th row from the end.
        history.table.last();
        history.table.move_by(-36);
    }
    views::chart_window window() const {
        // The window is taken from the cursor and a width of 66.
        return views::window_from(history.draws, history.table.cursor(), 66);
    }
    // A view on the analysis's series, so nothing is copied per call.
    std::span<const std::int32_t> values() const { return analysis.series().values; }

    bench::bench_history history;
    views::indicator_analysis analysis;
    views::chart_frame frame;
};

template <class Redraw> void redraw_each_iteration(benchmark::State& state, Redraw redraw) {
    for (auto _ : state) {
        // A new canvas in each iteration, so each redraw starts from an empty record of
        // operations.
        testing::recording_canvas cv(1280, 640);
        redraw(cv);
        benchmark::DoNotOptimize(cv.ops.data());
    }
}

} // namespace

static void chart_moving_averages(benchmark::State& state) {
    chart_bench b;
    redraw_each_iteration(state, [&](views::canvas& cv) {
        // The 0 and 27 passed after the data match the sum's range that chart_bench began with.
        views::draw_moving_average_chart(b.frame, cv,
                                         views::moving_average_data(b.history.draws, b.values(), b.window()),
                                         0, 27, {true, true, true, true, true, true});
    });
}
BENCHMARK(chart_moving_averages)->Unit(benchmark::kMillisecond);

static void chart_remainders(benchmark::State& state) {
    chart_bench b;
    redraw_each_iteration(state, [&](views::canvas& cv) {
        views::draw_remainder_chart(b.frame, cv,
                                    views::remainder_data(b.history.draws, b.values(), b.window(), 0), 0);
    });
}
BENCHMARK(chart_remainders)->Unit(benchmark::kMillisecond);

static void chart_features(benchmark::State& state) {
    chart_bench b;
    redraw_each_iteration(state, [&](views::canvas& cv) {
        views::draw_feature_chart(b.frame, cv,
                                  views::feature_data(b.history.draws, b.values(), b.window(), 0, 27));
    });
}
BENCHMARK(chart_features)->Unit(benchmark::kMillisecond);

static void chart_change(benchmark::State& state) {
    chart_bench b;
    redraw_each_iteration(state, [&](views::canvas& cv) {
        views::draw_change_chart(b.frame, cv, views::change_data(b.history.draws, b.values(), b.window()), 0,
                                 27);
    });
}
BENCHMARK(chart_change)->Unit(benchmark::kMillisecond);

// 遗漏值走势: the omissions of the window's rows; the whole number (0..999) has the longest walks.
static void chart_omission_trend(benchmark::State& state, const char* key, std::int32_t range_to) {
    chart_bench b(key, range_to);
    redraw_each_iteration(state, [&](views::canvas& cv) {
        views::draw_omission_trend_chart(b.frame, cv,
                                         views::omission_trend_data(b.history.draws, b.values(), b.window()));
    });
}
BENCHMARK_CAPTURE(chart_omission_trend, hz, "hz", 27)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(chart_omission_trend, hm, "hm", 999)->Unit(benchmark::kMillisecond);

// 单个取值遗漏走势: the list walks the whole table; 13 is the commonest sum.
static void chart_single_value(benchmark::State& state) {
    chart_bench b;
    redraw_each_iteration(state, [&](views::canvas& cv) {
        // compute is inside the loop, so every iteration walks the whole table again for the value
        // 13.
        b.analysis.single_value().compute("13");
        b.analysis.single_value().draw(cv);
    });
}
BENCHMARK(chart_single_value)->Unit(benchmark::kMillisecond);

// 按期数分段走势: the shortest segments make the longest list; 相同个数 of the longest segments
// compares the most values.
static void chart_segments(benchmark::State& state, const char* length, const char* statistic) {
    chart_bench b;
    redraw_each_iteration(state, [&](views::canvas& cv) {
        // The boxes are set again in every iteration, so each redraw recomputes its segments.
        b.analysis.segments().set_boxes(length, "1", statistic);
        b.analysis.segments().draw(cv);
    });
}
BENCHMARK_CAPTURE(chart_segments, length_2_sum, "2", "区段总和")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(chart_segments, length_50_same, "50", "相同个数")->Unit(benchmark::kMillisecond);

static void chart_distribution(benchmark::State& state) {
    chart_bench b;
    redraw_each_iteration(state, [&](views::canvas& cv) {
        views::draw_distribution_chart(
            b.frame, cv, views::distribution_data(b.history.draws, b.values(), b.window(), 2), 2);
    });
}
BENCHMARK(chart_distribution)->Unit(benchmark::kMillisecond);

static void chart_field(benchmark::State& state) {
    chart_bench b;
    redraw_each_iteration(state, [&](views::canvas& cv) {
        views::draw_field_chart(b.frame, cv, views::field_data(b.history.draws, b.values(), b.window(), 1),
                                1);
    });
}
BENCHMARK(chart_field)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
