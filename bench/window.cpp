// The real executable in a window of an X server of the benchmarks' own
// (Xvfb), typed to with xdotool:
//
// - the program's CPU time per key ("cpu_us_per_key", from /proc: the
//   median of five runs of 300 keys, each by a program started for it) for
//   Right along the main bar at scale 1 and at scale 4 (a 4K desktop's
//   default), each key pressed and released on its own, beside a minimal
//   SDL2 program and a bare X11 client given the same keys;
// - its wakeups a second (the times all its threads went to sleep, from
//   /proc) while it waits in each kind of wait, at scale 1.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool have(const char* tool) {
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// One X server for every window benchmark, large enough for scale 4.
const bench::XServer* x_server() {
    static const std::unique_ptr<bench::XServer> server = []() -> std::unique_ptr<bench::XServer> {
        if (!have("Xvfb") || !have("xdotool")) return nullptr;
        return std::make_unique<bench::XServer>("2560x1920x24");
    }();
    return server && server->running() ? server.get() : nullptr;
}

// The editor in its window, in a directory of 30 fonts (so that the file
// chooser shows a scrolling list); ended by the destructor.
class Editor {
public:
    Editor(const bench::XServer& x, int scale, const std::string& executable = bench::program())
        : x_(x) {
        std::string font(2306, '\x55');
        font[0] = 0;
        font[1] = '\xFF';
        for (int i = 0; i < 30; ++i)
            testing_support::write_file(directory_ / ("F" + std::to_string(i) + ".qls"), font);
        child_.emplace(directory_.path(),
                       std::vector<std::string>{executable, "--scale", std::to_string(scale)},
                       std::vector<std::string>{x.display_variable()});
        const fs::path found = directory_.path() / "window.txt";
        for (int i = 0; i < 200 && window_.empty() && pid() > 0; ++i) {
            std::this_thread::sleep_for(50ms);
            x.shell("xdotool search --onlyvisible --name '^Marbeta$' >'" + found.string() +
                    "' 2>/dev/null");
            std::ifstream in(found);
            std::getline(in, window_);
        }
        if (!window_.empty()) x.shell("xdotool windowfocus --sync " + window_);
        std::this_thread::sleep_for(300ms);
    }
    bool ready() const { return !window_.empty(); }
    pid_t pid() const { return child_->pid(); }
    // Types the xdotool key names, one every `delay_ms`, and lets the editor settle.
    void type(const std::string& keys, int delay_ms = 50) const {
        if (!keys.empty()) x_.shell("xdotool key --delay " + std::to_string(delay_ms) + " " + keys);
        std::this_thread::sleep_for(500ms);
    }

private:
    const bench::XServer& x_;
    testing_support::TemporaryDirectory directory_{"bench-window"};
    std::optional<bench::Child> child_;  // after the fonts it reads are written
    std::string window_;
};

constexpr int keys_per_run = 300;

// The CPU per key of one program started for one run of the keys, or
// nullopt when its window did not open.
std::optional<double> cpu_us_per_key_run(const bench::XServer& x, int scale,
                                         const std::string& executable) {
    std::string keys;
    for (int i = 0; i < keys_per_run; ++i) keys += "Right ";
    // A program of its own for each run: where the program and the server
    // land on the machine's processors, which moves the figure more than
    // anything the program does, holds for the life of a process.
    const Editor editor(x, scale, executable);
    if (!editor.ready()) return std::nullopt;
    const bench::ProcessCounters before = bench::process_counters(editor.pid());
    // 10 ms apart: each key is read, drawn and shown on its own.
    editor.type(keys, 10);
    const bench::ProcessCounters after = bench::process_counters(editor.pid());
    return static_cast<double>(after.cpu_ns - before.cpu_ns) / 1000.0 / keys_per_run;
}

// The median of the figures under `name`, the lowest and highest beside it.
void report_spread(benchmark::State& state, std::vector<double> figures, const std::string& name,
                   const std::string& low_name, const std::string& high_name) {
    if (figures.empty()) return;
    state.counters[name] = bench::median(figures);
    state.counters[low_name] = *std::min_element(figures.begin(), figures.end());
    state.counters[high_name] = *std::max_element(figures.begin(), figures.end());
}

bool have_x_server(benchmark::State& state) {
    if (x_server() != nullptr) return true;
    bench::skip(state, "no Xvfb or xdotool");
    return false;
}

void measure_cpu_per_key(benchmark::State& state, int scale, const std::string& executable) {
    if (!have_x_server(state)) return;
    std::vector<double> per_key_us;  // one figure a run of keys
    for (auto _ : state) {
        const auto figure = cpu_us_per_key_run(*x_server(), scale, executable);
        if (!figure) {
            state.SkipWithError("the window did not open");
            break;
        }
        per_key_us.push_back(*figure);
        state.SetIterationTime(*figure * keys_per_run * 1e-6);
    }
    report_spread(state, per_key_us, "cpu_us_per_key", "lowest_us", "highest_us");
}
void BM_WindowCpuPerKey(benchmark::State& state) {
    measure_cpu_per_key(state, static_cast<int>(state.range(0)), bench::program());
}
BENCHMARK(BM_WindowCpuPerKey)
    ->Arg(1)
    ->Arg(4)
    ->ArgName("scale")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The same keys to the minimal SDL2 program (bench/reference): what an
// SDL2 program costs when it does the plain thing.
void BM_MinimalSdlProgramCpuPerKey(benchmark::State& state) {
    measure_cpu_per_key(state, 1, MINIMAL_WINDOW_PROGRAM);
}
BENCHMARK(BM_MinimalSdlProgramCpuPerKey)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The same keys to the bare X11 client (bench/reference), which puts the
// pixels of two bar items a key at the same scale: the floor of any
// program on this machine and X server.
void BM_BareXClientCpuPerKey(benchmark::State& state) {
    measure_cpu_per_key(state, static_cast<int>(state.range(0)), BARE_X_WINDOW_PROGRAM);
}
BENCHMARK(BM_BareXClientCpuPerKey)
    ->Arg(1)
    ->Arg(4)
    ->ArgName("scale")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The editor against the bare X11 client doing the same work, each run of
// the editor's keys followed at once by one of the client's: the ratio of
// each pair, so that both meet the machine in the same state. The goal is
// stated against this floor, since the machine moves both together.
void BM_WindowOverBareXClient(benchmark::State& state) {
    if (!have_x_server(state)) return;
    const int scale = static_cast<int>(state.range(0));
    std::vector<double> ratios;
    for (auto _ : state) {
        const auto editor = cpu_us_per_key_run(*x_server(), scale, bench::program());
        const auto floor = cpu_us_per_key_run(*x_server(), scale, BARE_X_WINDOW_PROGRAM);
        if (!editor || !floor || *floor <= 0) {
            state.SkipWithError("a window did not open");
            break;
        }
        ratios.push_back(*editor / *floor);
        state.SetIterationTime((*editor + *floor) * keys_per_run * 1e-6);
    }
    report_spread(state, ratios, "ratio", "lowest_ratio", "highest_ratio");
}
BENCHMARK(BM_WindowOverBareXClient)
    ->Arg(1)
    ->Arg(4)
    ->ArgName("scale")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The keys (xdotool names) that lead from the start to each kind of wait.
void BM_WindowWakeupsWhileWaiting(benchmark::State& state, const char* keys) {
    const bench::XServer* x = x_server();
    if (x == nullptr) return bench::skip(state, "no Xvfb or xdotool");
    Editor editor(*x, 1);
    if (!editor.ready()) return bench::skip(state, "the window did not open");
    editor.type(keys);
    constexpr auto idle = 3s;
    long long sleeps = 0;
    for (auto _ : state) {
        const bench::ProcessCounters before = bench::process_counters(editor.pid());
        std::this_thread::sleep_for(idle);
        const bench::ProcessCounters after = bench::process_counters(editor.pid());
        sleeps += after.sleeps - before.sleeps;
        state.SetIterationTime(std::chrono::duration<double>(idle).count());
    }
    state.counters["wakeups_per_s"] =
        static_cast<double>(sleeps) /
        (static_cast<double>(state.iterations()) * std::chrono::duration<double>(idle).count());
}
BENCHMARK_CAPTURE(BM_WindowWakeupsWhileWaiting, MainBar, "")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowWakeupsWhileWaiting, VerticalMenu, "Return")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowWakeupsWhileWaiting, ScrollingList, "Return Return")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowWakeupsWhileWaiting, BitmapEditor, "e c Return")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowWakeupsWhileWaiting, NameField, "Return g n")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowWakeupsWhileWaiting, Notice, "e f")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
