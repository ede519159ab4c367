// The window's figures that the web edition's are set beside in the summary
// (bench/web_edition.cpp measures the page's in the same run, and
// bench/download_size.cpp the executable's size):
//
// - the start of the process to its first frame on the X screen
//   ("first_frame_ms"): the main bar's rows, read back from the X server,
//   showing the pixels of the program's own headless first screen;
// - a key pressed through XTest to the first changed pixel on the X screen
//   ("key_ms"), Right and Left by turns along the main bar, and how many of
//   the keys got there within one frame of a 60 Hz display;
// - the program's CPU time (all threads, /proc) left 10 s on the main bar.
//
// Five programs are started, each timed to its first frame and given four
// keys, as the page is loaded five times and given four keys each time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "bench/x_screen.h"
#include "host/host.h"
#include "images/png_image.h"

// Last: Xlib's macros would reach into the headers above.
#include <X11/keysym.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using bench::Clock;

constexpr double frame_60hz_ms = 1000.0 / 60.0;

double ms_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The program's screen after the keys (a key script), as its headless run
// in `directory` leaves it; null when that run or its screenshot failed.
std::unique_ptr<platform::Surface> headless_screen(const fs::path& directory,
                                                   const std::string& keys) {
    testing_support::TemporaryDirectory scratch{"bench-screen"};
    testing_support::write_file(scratch / "keys.txt", keys);
    const fs::path shot = scratch / "screen.png";
    bench::run_timed(directory, {bench::program(), "--headless", "--keys",
                                 (scratch / "keys.txt").string(), "--screenshot", shot.string()});
    return platform::read_png(shot.string());
}

std::vector<std::uint32_t> rgb_of(const platform::Surface& screen, const base::PixelRect& rect) {
    std::vector<std::uint32_t> rgb;
    for (int y = rect.top; y <= rect.bottom; ++y)
        for (int x = rect.left; x <= rect.right; ++x)
            rgb.push_back(platform::palette_rgb[screen.at(x, y)]);
    return rgb;
}

// The smallest rectangle holding every pixel in which the screens differ.
std::optional<base::PixelRect> difference(const platform::Surface& a, const platform::Surface& b) {
    std::optional<base::PixelRect> box;
    for (int y = 0; y < platform::surface_height; ++y)
        for (int x = 0; x < platform::surface_width; ++x)
            if (a.at(x, y) != b.at(x, y))
                box = box ? base::PixelRect{std::min(box->top, y), std::min(box->left, x),
                                            std::max(box->bottom, y), std::max(box->right, x)}
                          : base::PixelRect{y, x, y, x};
    return box;
}

// What the window must show: the first screen and the screen after Right,
// where the main bar's pixels change when a key moves along it.
struct MainBarScreens {
    std::unique_ptr<platform::Surface> first, after_right;
    base::PixelRect changing;  // where the two differ
    base::PixelRect bar_rows;  // the whole rows of that part
    base::PixelRect whole =
        base::PixelRect::sized(0, 0, platform::surface_height, platform::surface_width);
};

// The two screens, or the reason they cannot be had.
base::Result<MainBarScreens> main_bar_screens(const fs::path& directory) {
    MainBarScreens screens;
    screens.first = headless_screen(directory, "");
    screens.after_right = headless_screen(directory, "<Right>");
    const auto back = headless_screen(directory, "<Right><Left>");
    if (!screens.first || !screens.after_right || !back)
        return base::error("no headless screenshot of the main bar");
    if (difference(*screens.first, *back)) return base::error("Left does not undo Right");
    const auto changing = difference(*screens.first, *screens.after_right);
    if (!changing) return base::error("Right changes nothing on the main bar");
    screens.changing = *changing;
    screens.bar_rows = {changing->top, 0, changing->bottom, platform::surface_width - 1};
    return screens;
}

// The editor started in its window at scale 1; ended by the destructor.
class WindowRun {
public:
    WindowRun(const bench::XServer& x, const fs::path& directory)
        : started_(Clock::now()),
          child_(directory, {bench::program(), "--scale", "1"}, {x.display_variable()}) {}

    Clock::time_point started() const { return started_; }
    pid_t pid() const { return child_.pid(); }

    // The moment the window's `rect` first reads as `wanted` (or, `until`
    // being changed, first reads otherwise), polling the server; nullopt
    // when it does not within the limit.
    enum class Until { shows, changed };
    std::optional<Clock::time_point> watch(bench::XScreen& screen, const base::PixelRect& rect,
                                           const std::vector<std::uint32_t>& wanted, Until until,
                                           std::chrono::milliseconds limit = 10s) {
        const Clock::time_point end = Clock::now() + limit;
        while (Clock::now() < end) {
            if (window_ == 0) window_ = screen.window_named("Marbeta");
            if (window_ != 0) {
                const std::vector<std::uint32_t> seen = screen.pixels(window_, rect);
                const Clock::time_point now = Clock::now();
                if (!seen.empty() && (seen == wanted) == (until == Until::shows)) return now;
            }
            std::this_thread::sleep_for(50us);
        }
        return std::nullopt;
    }
    unsigned long window() const { return window_; }

private:
    Clock::time_point started_;
    bench::Child child_;
    unsigned long window_ = 0;
};

// A fresh X server of these benchmarks' own, the font directory the editor
// starts in, and the screens it must show; `error` says what is missing.
struct WindowBench {
    bench::XServer x{"1280x1024x24"};
    testing_support::TemporaryDirectory directory{"bench-first-frame"};
    std::unique_ptr<bench::XScreen> screen;
    base::Result<MainBarScreens> screens = base::error("not made");
    std::string error;
    WindowBench() {
        if (!x.running()) {
            error = "no Xvfb";
            return;
        }
        screen = std::make_unique<bench::XScreen>(x.display());
        screens = main_bar_screens(directory.path());
        if (!screen->connected())
            error = "no connection with XTest to the X server";
        else if (!screens)
            error = screens.error().message;
    }
};

struct KeyFigures {
    std::vector<double> delays_ms;
    int within_frame = 0;
};

// Right, Left, Right, Left along the bar, each to its first changed pixel.
base::Result<void> time_keys(WindowBench& bench, WindowRun& run, KeyFigures& figures) {
    const MainBarScreens& s = *bench.screens;
    const auto first = rgb_of(*s.first, s.changing);
    const auto after_right = rgb_of(*s.after_right, s.changing);
    bench.screen->focus(run.window());
    for (int i = 0; i < 4; ++i) {
        const unsigned long key = i % 2 == 0 ? XK_Right : XK_Left;
        const auto& before = i % 2 == 0 ? first : after_right;
        const auto& after = i % 2 == 0 ? after_right : first;
        const Clock::time_point pressed = bench.screen->press(key);
        const auto changed =
            run.watch(*bench.screen, s.changing, before, WindowRun::Until::changed, 2s);
        bench.screen->release(key);
        if (!changed) return base::error("a key changed no pixel");
        if (!run.watch(*bench.screen, s.changing, after, WindowRun::Until::shows, 2s))
            return base::error("a key did not move along the bar as the headless run does");
        const double delay_ms = ms_between(pressed, *changed);
        figures.delays_ms.push_back(delay_ms);
        figures.within_frame += delay_ms < frame_60hz_ms ? 1 : 0;
        std::this_thread::sleep_for(100ms);
    }
    return base::ok();
}

void BM_WindowFirstFrameAndKeys(benchmark::State& state) {
    WindowBench bench;
    if (!bench.error.empty()) return bench::skip(state, bench.error);
    const MainBarScreens& s = *bench.screens;
    const auto bar = rgb_of(*s.first, s.bar_rows);
    const auto whole = rgb_of(*s.first, s.whole);
    std::vector<double> first_frames_ms;
    KeyFigures keys;
    for (auto _ : state) {
        WindowRun run(bench.x, bench.directory.path());
        const auto shown = run.watch(*bench.screen, s.bar_rows, bar, WindowRun::Until::shows);
        if (!shown || !run.watch(*bench.screen, s.whole, whole, WindowRun::Until::shows, 2s)) {
            state.SkipWithError("the window did not show the first screen");
            return;
        }
        if (bench.screen->size(run.window()) !=
            std::pair{platform::surface_width, platform::surface_height}) {
            state.SkipWithError("the window is not the screen's size at scale 1");
            return;
        }
        first_frames_ms.push_back(ms_between(run.started(), *shown));
        state.SetIterationTime(first_frames_ms.back() / 1000);
        std::this_thread::sleep_for(300ms);
        if (const auto timed = time_keys(bench, run, keys); !timed) {
            state.SkipWithError(timed.error().message.c_str());
            return;
        }
    }
    state.counters["first_frame_ms"] = bench::median(first_frames_ms);
    state.counters["starts"] = static_cast<double>(first_frames_ms.size());
    state.counters["key_ms"] = bench::median(keys.delays_ms);
    state.counters["keys"] = static_cast<double>(keys.delays_ms.size());
    state.counters["keys_within_60hz_frame"] = keys.within_frame;
}
BENCHMARK(BM_WindowFirstFrameAndKeys)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The program's CPU time, all threads, over 10 s on the main bar, from a
// second after its first frame (as the page is left a second after loading).
void BM_WindowCpuAtRest(benchmark::State& state) {
    WindowBench bench;
    if (!bench.error.empty()) return bench::skip(state, bench.error);
    const MainBarScreens& s = *bench.screens;
    WindowRun run(bench.x, bench.directory.path());
    if (!run.watch(*bench.screen, s.whole, rgb_of(*s.first, s.whole), WindowRun::Until::shows))
        return bench::skip(state, "the window did not show the first screen");
    std::this_thread::sleep_for(1s);
    // A program that has used no CPU at all is not being read.
    if (bench::process_counters(run.pid()).cpu_ns <= 0)
        return bench::skip(state, "no CPU figures for the program in /proc");
    constexpr auto rest = 10s;
    long long cpu_ns = 0;
    for (auto _ : state) {
        const bench::ProcessCounters before = bench::process_counters(run.pid());
        std::this_thread::sleep_for(rest);
        const bench::ProcessCounters after = bench::process_counters(run.pid());
        cpu_ns = after.cpu_ns - before.cpu_ns;
        state.SetIterationTime(std::chrono::duration<double>(rest).count());
    }
    state.counters["cpu_ms_in_10s"] = static_cast<double>(cpu_ns) / 1e6;
}
BENCHMARK(BM_WindowCpuAtRest)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
