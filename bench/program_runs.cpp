// The real executable as a user starts it, timed from its start to its end
// beside `ls` on the same directory in the same iteration:
//
// - choosing a font from a directory of 100,000 names (the scan, the sort
//   when it is on, the list's first drawing), unsorted against `ls -1 -f`
//   and sorted against `LC_ALL=C ls -1`, with the options set by a
//   configuration file in the directory and without one ("ls_ms", "ratio");
// - starting and quitting at once in a directory of 1,000,000 files, with
//   `Mbta.cnf` there under its exact name and without any, against the same
//   in an empty directory ("extra_ms").
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/bench_support.h"

namespace {

namespace fs = std::filesystem;

struct ChooserCase {
    bool sorted;
    bool configuration_file;
};

// Fichero, Leer: the list of every *.qls; Esc out of the list, the menu and
// the bar, and yes to the quit question.
constexpr const char* choose_keys = "<Enter><Enter><Esc><Esc><Esc><Enter>";
// Opciones, its Orden switched on, back to the bar, then as above from the
// Fichero entry.
constexpr const char* sort_then_choose_keys = "oo<Esc>f<Enter><Esc><Esc><Esc><Enter>";

void BM_ProgramChoosesFromHundredThousandNames(benchmark::State& state, ChooserCase c) {
    const fs::path directory = bench::many_names_directory();
    testing_support::TemporaryDirectory scratch{"bench-keys"};
    testing_support::write_file(scratch / "keys.txt", c.configuration_file || !c.sorted
                                                          ? choose_keys
                                                          : sort_then_choose_keys);
    const fs::path configuration = directory / "Mbta.cnf";
    if (c.configuration_file)
        std::ofstream(configuration) << (c.sorted ? "Ordenar S\n" : "Ordenar N\n");
    const std::vector<std::string> ours = {bench::program(), "--headless", "--keys",
                                           (scratch / "keys.txt").string()};
    const std::vector<std::string> ls = c.sorted ? std::vector<std::string>{"ls", "-1", "."}
                                                 : std::vector<std::string>{"ls", "-1", "-f", "."};
    double ours_total = 0;
    double ls_total = 0;
    for (auto _ : state) {
        const bench::TimedRun run = bench::run_timed(directory, ours);
        const bench::TimedRun listing = bench::run_timed(directory, ls, {"LC_ALL=C"});
        if (run.status != 0 || listing.status != 0) {
            state.SkipWithError("the program or ls failed");
            break;
        }
        state.SetIterationTime(run.seconds);
        ours_total += run.seconds;
        ls_total += listing.seconds;
    }
    std::error_code ignored;
    fs::remove(configuration, ignored);
    const auto runs = static_cast<double>(state.iterations());
    state.counters["ms"] = ours_total / runs * 1000;
    state.counters["ls_ms"] = ls_total / runs * 1000;
    state.counters["ratio"] = ls_total > 0 ? ours_total / ls_total : 0;
}
BENCHMARK_CAPTURE(BM_ProgramChoosesFromHundredThousandNames, Unsorted_NoConfiguration,
                  ChooserCase{false, false})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);
BENCHMARK_CAPTURE(BM_ProgramChoosesFromHundredThousandNames, Unsorted_Configuration,
                  ChooserCase{false, true})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);
BENCHMARK_CAPTURE(BM_ProgramChoosesFromHundredThousandNames, Sorted_NoConfiguration,
                  ChooserCase{true, false})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);
BENCHMARK_CAPTURE(BM_ProgramChoosesFromHundredThousandNames, Sorted_Configuration,
                  ChooserCase{true, true})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

enum class StartUpCase { exact_name, no_file };

// Esc at the main bar asks to quit; Enter is yes.
void BM_StartUpInMillionFiles(benchmark::State& state, StartUpCase c) {
    const fs::path& crowded = bench::million_files_directory();
    testing_support::TemporaryDirectory empty{"bench-empty"};
    testing_support::TemporaryDirectory scratch{"bench-keys"};
    testing_support::write_file(scratch / "keys.txt", "<Esc><Enter>");
    const fs::path configuration = crowded / "Mbta.cnf";
    if (c == StartUpCase::exact_name) {
        std::ofstream(configuration) << "Sonido N\n";
        std::ofstream(empty / "Mbta.cnf") << "Sonido N\n";
    }
    const std::vector<std::string> ours = {bench::program(), "--headless", "--keys",
                                           (scratch / "keys.txt").string()};
    double crowded_total = 0;
    double empty_total = 0;
    for (auto _ : state) {
        const bench::TimedRun run = bench::run_timed(crowded, ours);
        const bench::TimedRun bare = bench::run_timed(empty.path(), ours);
        if (run.status != 0 || bare.status != 0) {
            state.SkipWithError("the program failed");
            break;
        }
        state.SetIterationTime(run.seconds);
        crowded_total += run.seconds;
        empty_total += bare.seconds;
    }
    std::error_code ignored;
    fs::remove(configuration, ignored);
    const auto runs = static_cast<double>(state.iterations());
    state.counters["ms"] = crowded_total / runs * 1000;
    state.counters["empty_dir_ms"] = empty_total / runs * 1000;
    state.counters["extra_ms"] = (crowded_total - empty_total) / runs * 1000;
}
BENCHMARK_CAPTURE(BM_StartUpInMillionFiles, MbtaCnf_ExactName, StartUpCase::exact_name)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_StartUpInMillionFiles, NoConfigurationFile, StartUpCase::no_file)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
