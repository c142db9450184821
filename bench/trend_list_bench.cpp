#include "bench_history.h"

#include "ui/views/qimage_canvas.h"
#include "views/comprehensive_list.h"
#include "views/trend_analysis.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <string>

using namespace ternivo;

namespace {

/// The window of the newest 37 draws, as the trend view opens.
void place_window(draw_table& table) {
    table.last();
    table.move_by(-36);
}

/// One redraw of a radio's charts on a picture the size of the trend view's chart at 1280x800:
/// the series computed, written into `temp` and painted.
void trend_redraw(benchmark::State& state, const views::trend_radio* radio, bool cold) {
    bench::bench_history history;
    place_window(history.table);
    view_position position;
    position.set_index(history.draws, history.table.cursor());
    views::trend_analysis trend(history.draws, position);
    trend.check(radio->object_name);
    trend.show_tab(radio->tab);
    QImage picture(1250, 540, QImage::Format_RGB32);
    for (auto _ : state) {
        // A cold redraw computes every value anew, as the first one after opening the table.
        if (cold) history.draws.cache().clear();
        ui::qimage_canvas cv(picture);
        trend.draw(cv);
    }
}

/// A fill of a comprehensive-list table over the newest 1,000 draws.
void list_fill(benchmark::State& state, views::list_table which) {
    bench::bench_history history;
    const std::int32_t from = history.table.row(history.table.row_count() - 1000).qs();
    const std::int32_t to = history.table.row(history.table.row_count() - 1).qs();
    for (auto _ : state) {
        const views::list_grid grid = views::fill_list(history.draws, which, from, to, {});
        benchmark::DoNotOptimize(grid.rows.data());
    }
}

} // namespace

int main(int argc, char** argv) {
    // Painting measures text with the fonts of a GUI application; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    for (const views::trend_radio& radio : views::trend_radios())
        benchmark::RegisterBenchmark(("trend_redraw/" + std::string(radio.object_name)).c_str(),
                                     [&radio](benchmark::State& s) { trend_redraw(s, &radio, false); })
            ->Unit(benchmark::kMillisecond);
    for (const char* name : {"rb_hzyl", "rb_zxylhz", "rb_dxylhz", "rb_wdfgz", "rb_lwrtz", "rb_wjheyl"})
        benchmark::RegisterBenchmark(
            ("trend_redraw_cold/" + std::string(name)).c_str(),
            [radio = views::find_trend_radio(name)](benchmark::State& s) { trend_redraw(s, radio, true); })
            ->Unit(benchmark::kMillisecond);
    for (const views::list_table_info& table : views::list_tables())
        benchmark::RegisterBenchmark(("list_fill_1000/" + std::string(table.cli_name)).c_str(),
                                     [which = table.table](benchmark::State& s) { list_fill(s, which); })
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
