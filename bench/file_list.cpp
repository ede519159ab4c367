// The file chooser's work for a directory of 100,000 matching names: the
// directory scan, the sort and the scrolling list's first drawing, timed
// side by side with `LC_ALL=C ls -1` on the same directory in each
// iteration ("ls_ms" and "ratio" = ours / ls).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "bench/bench_support.h"
#include "console/text.h"
#include "dialogs/file_chooser.h"
#include "dialogs/font_file.h"
#include "menus/option_list.h"
#include "menus/scrolling_list.h"
#include "testing/headless_session.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_HundredThousandNames(benchmark::State& state) {
    const std::string& directory = bench::many_names_directory();
    const std::string pattern = dialogs::font_file_path(directory, "*", "qls");
    // LC_ALL=C makes ls sort by byte value, and the quotes keep the shell from splitting the path.
    const std::string ls = "LC_ALL=C ls -1 '" + directory + "' >/dev/null";
    testing_support::HeadlessSession host("");
    double ours = 0;
    double theirs = 0;
    std::int64_t listed = 0;
    for (auto _ : state) {
        // The timed stretch runs from here through the first drawing. The session and the pattern
        // are prepared once, before the loop.
        const auto start = Clock::now();
        auto names = dialogs::scan_directory(pattern);
        if (!names) throw std::runtime_error("no names found in " + directory);
        console::name_list_sort(*names, console::collate_compare);
        std::optional list = menus::option_list_create(menus::ListKind::column,
                                                       dialogs::chooser_frame.inner(), *names);
        menus::draw_scrolling_list(*list, 1, menus::Highlight::on);
        const double elapsed = seconds_since(start);
        // Counting the names and releasing the list and names come after the reading of the clock,
        // so they weigh on neither side of the comparison.
        listed = console::name_list_count(*names);
        list.reset();
        names.reset();

        // ls runs straight after our own work, so both meet much the same machine load. Its time
        // includes the shell that std::system starts.
        const auto ls_start = Clock::now();
        if (std::system(ls.c_str()) != 0) throw std::runtime_error("ls failed");
        const double ls_elapsed = seconds_since(ls_start);

        state.SetIterationTime(elapsed);
        ours += elapsed;
        theirs += ls_elapsed;
    }
    state.counters["names"] = static_cast<double>(listed);
    // The library divides this total by the iterations: 0.6 s over 3 iterations shows as 200 ms.
    state.counters["ls_ms"] = benchmark::Counter(theirs * 1000, benchmark::Counter::kAvgIterations);
    // A ratio of totals, so longer iterations weigh more than in a mean of ratios.
    state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
}
// Manual time makes the reported figure the one given to SetIterationTime, which leaves ls out of
// it.
BENCHMARK(BM_HundredThousandNames)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
