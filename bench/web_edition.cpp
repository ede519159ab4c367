// The web edition in a headless chromium, in the same run as the window's
// figures it is set beside: web/tests/benchmark.py drives the browser over
// the DevTools protocol and hands its figures over as JSON, which become
// this benchmark's counters (chromium's version its label). The page is the
// one `make web` builds; without it, or without a Python that has Debian's
// websocket module, the benchmark reports why and the rest runs on.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_support.h"

namespace {

namespace fs = std::filesystem;

// The first Python that has the websocket module: MARBETA_PYTHON when set,
// then the one on PATH, then the system's (the one on PATH may be a Python
// of its own that does not see Debian's packages).
std::optional<std::string> python_with_websocket() {
    std::vector<std::string> candidates = {"python3", "/usr/bin/python3"};
    if (const char* chosen = std::getenv("MARBETA_PYTHON"))
        candidates.insert(candidates.begin(), chosen);
    for (const std::string& python : candidates)
        if (bench::run_timed(fs::current_path(), {python, "-c",
                                                   "import importlib.util, sys; "
                                                   "sys.exit(not importlib.util.find_spec('websocket'))"}).status == 0)
            return python;
    return std::nullopt;
}

void BM_WebEdition(benchmark::State& state) {
    const fs::path page = MARBETA_WEB_PAGE;
    std::optional<std::string> python;
    std::string missing;
    if (!fs::is_regular_file(page / "index.html") || !fs::is_regular_file(page / "marbeta.wasm"))
        missing = "the web edition is not built in " + page.string() + " (make web)";
    else if (!(python = python_with_websocket()))
        missing = "no Python 3 with the websocket module (python3-websocket)";
    if (!missing.empty()) return bench::skip(state, missing);
    testing_support::TemporaryDirectory scratch{"bench-web"};
    const fs::path figures_file = scratch / "figures.json";
    nlohmann::json figures;
    for (auto _ : state) {
        const bench::TimedRun run = bench::run_timed(
            scratch.path(),
            {*python, "-B", MARBETA_WEB_BENCHMARK, page.string(), "--json", figures_file.string()});
        std::ifstream in(figures_file);
        figures = nlohmann::json::parse(in, nullptr, false);
        if (run.status != 0 || !figures.is_object()) {
            state.SkipWithError("web/tests/benchmark.py failed (its message is above)");
            return;
        }
        state.SetIterationTime(run.seconds);
    }
    for (const char* name : {"transfer_bytes", "load_ms", "loads", "key_ms", "keys",
                             "keys_same_frame", "busy_ms", "reads_ms", "browser_cpu_ms",
                             "script_ms", "script_events"}) {
        if (!figures.contains(name) || !figures[name].is_number()) {
            state.SkipWithError(
                (std::string("no figure ") + name + " from the web benchmark").c_str());
            return;
        }
        state.counters[name] = figures[name].get<double>();
    }
    state.SetLabel(figures.value("chromium", std::string("chromium")));
}
BENCHMARK(BM_WebEdition)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
