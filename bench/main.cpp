// The benchmarks' entry point: Google Benchmark's own output, then a summary
// of the figures a user waits for, each beside its goal, and the machine
// they were measured on.
#include <benchmark/benchmark.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Keeps every run's counters while the console reporter prints them.
class Recorder : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // A skipped or failed run leaves no entry, so the summaries show its figures as "not
            // measured" and not as zero.
            if (run.error_occurred) continue;
            auto& counters = figures_[run.benchmark_name()];
            // The values arrive already finished by the library, with flags such as kAvgIterations
            // applied. A later run of the same name overwrites the earlier values.
            for (const auto& [name, counter] : run.counters) counters[name] = counter.value;
            labels_[run.benchmark_name()] = run.report_label;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The counter of the first run whose name begins with `prefix`.
    std::optional<double> figure(const std::string& prefix, const std::string& counter) const {
        // Matching by prefix allows for what the library appends to a name, such as
        // "/manual_time". The map is sorted, so "first" means first in name order, not in running
        // order. A matching run that lacks the counter is passed over and the search goes on.
        for (const auto& [name, counters] : figures_)
            if (name.rfind(prefix, 0) == 0)
                if (const auto found = counters.find(counter); found != counters.end())
                    return found->second;
        return std::nullopt;
    }

    // The largest of the counter over every run whose name begins with a prefix.
    std::optional<double> largest(const std::vector<std::string>& prefixes,
                                  const std::string& counter) const {
        // Starts empty and not at 0: with a goal of 0, a set of figures that were not measured
        // would otherwise seem to meet it. Absent figures are ignored, so 3, absent and 5 give 5.
        std::optional<double> most;
        for (const auto& prefix : prefixes)
            if (const auto value = figure(prefix, counter))
                most = std::max(most.value_or(*value), *value);
        return most;
    }

    // The label of the first run whose name begins with `prefix`; empty if none.
    std::string label(const std::string& prefix) const {
        // The first matching name decides, even when its label is empty.
        for (const auto& [name, text] : labels_)
            if (name.rfind(prefix, 0) == 0) return text;
        return {};
    }

private:
    // Keyed by the full run name, then by counter name.
    std::map<std::string, std::map<std::string, double>> figures_;
    std::map<std::string, std::string> labels_;
};

std::string machine() {
    std::string model = "unknown processor";
    std::string mhz;
    std::ifstream cpuinfo("/proc/cpuinfo");
    // Stops once a clock speed is found, so the text describes the first processor listed and not
    // each one. Where the file is absent or has no such lines, the defaults above stand.
    for (std::string line; std::getline(cpuinfo, line) && mhz.empty();) {
        // The 2 skips the colon and the space after it.
        if (line.rfind("model name", 0) == 0) model = line.substr(line.find(':') + 2);
        if (line.rfind("cpu MHz", 0) == 0) mhz = " at " + line.substr(line.find(':') + 2) + " MHz";
    }
    // Zeroed so that the names read as empty strings should uname() fail.
    utsname system{};
    uname(&system);
    return model + mhz + ", " + std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + " processors, " +
           system.sysname + " " + system.release;
}

struct Row {
    const char* what;
    // Empty when no run supplied the figure.
    std::optional<double> measured;
    const char* unit;
    // A value of 1e9 or more marks a row without a goal, shown for information with no verdict.
    double goal;  // the measured figure may be at most this
    // Printed as it stands and not derived from `goal`, so the two must be changed together.
    const char* goal_text;
};

void print_summary(const Recorder& r) {
    // Only the largest of these is shown against a goal of 0, so one wait that wakes up is enough
    // to miss it.
    const std::vector<std::string> idle_waits = {
        "BM_WindowWakeupsWhileWaiting/MainBar", "BM_WindowWakeupsWhileWaiting/VerticalMenu",
        "BM_WindowWakeupsWhileWaiting/ScrollingList", "BM_WindowWakeupsWhileWaiting/BitmapEditor",
        "BM_WindowWakeupsWhileWaiting/Notice"};
    // Completes the benchmark's name, as in ".../Sorted_Configuration", and takes its ratio.
    const auto chooser = [&](const char* which) {
        return r.figure(std::string("BM_ProgramChoosesFromHundredThousandNames/") + which, "ratio");
    };
    // The names here must match those the benchmarks register: a renamed benchmark causes no
    // error, its row just turns to "not measured". Rows print in this order, and a label indented
    // by two spaces belongs with the rows above it.
    const Row rows[] = {
        {"wakeups a second, idle in the window (bar, menus, lists, editor, notice)",
         r.largest(idle_waits, "wakeups_per_s"), "", 0, "0"},
        {"wakeups a second in the name field",
         r.figure("BM_WindowWakeupsWhileWaiting/NameField", "wakeups_per_s"), "", 0, "0"},
        {"window CPU per key / a bare X11 client's doing the same, scale 1, in pairs",
         r.figure("BM_WindowOverBareXClient/scale:1", "ratio"), "x", 1.5, "<= 1.5 x"},
        {"  the same at scale 4", r.figure("BM_WindowOverBareXClient/scale:4", "ratio"), "x", 1.5,
         "<= 1.5 x"},
        {"  window CPU per key, scale 1", r.figure("BM_WindowCpuPerKey/scale:1", "cpu_us_per_key"),
         " us", 1e9, "-"},
        {"  (a minimal SDL2 program, the same keys)",
         r.figure("BM_MinimalSdlProgramCpuPerKey", "cpu_us_per_key"), " us", 1e9, "-"},
        {"  (a bare X11 client, the same keys and puts: the floor)",
         r.figure("BM_BareXClientCpuPerKey/scale:1", "cpu_us_per_key"), " us", 1e9, "-"},
        {"  window CPU per key, scale 4", r.figure("BM_WindowCpuPerKey/scale:4", "cpu_us_per_key"),
         " us", 1e9, "-"},
        {"  (a bare X11 client at scale 4)",
         r.figure("BM_BareXClientCpuPerKey/scale:4", "cpu_us_per_key"), " us", 1e9, "-"},
        {"F3, F4 or F5 in the bitmap editor, headless (the dearest)",
         r.largest({"BM_BitmapEditor/F3", "BM_BitmapEditor/F4", "BM_BitmapEditor/F5"},
                   "per_key_us"),
         " us", 5, "<= 5 us"},
        {"pixel flip in the bitmap editor, headless, the QL strip hidden",
         r.figure("BM_PixelFlip/strip:0", "per_key_us"), " us", 1e9, "-"},
        {"  the same with the QL strip redrawn at every flip",
         r.figure("BM_PixelFlip/strip:1", "per_key_us"), " us", 1e9, "-"},
        {"main bar Right, headless", r.figure("BM_MainBarRight", "per_key_us"), " us", 0.5,
         "<= 0.5 us"},
        {"bitmap editor move, headless", r.figure("BM_BitmapEditor/Move", "per_key_us"), " us", 20,
         "<= 20 us"},
        {"scrolling list Down, 100,000 names", r.figure("BM_ScrollingList/Down", "per_key_us"),
         " us", 20, "<= 20 us"},
        {"scrolling list PgDn/PgUp, 100,000 names",
         r.figure("BM_ScrollingList/PgDnPgUp", "per_key_us"), " us", 20, "<= 20 us"},
        {"start-up among 1,000,000 files, Mbta.cnf there, over an empty directory",
         r.figure("BM_StartUpInMillionFiles/MbtaCnf_ExactName", "extra_ms"), " ms", 1,
         "+0 (<= 1 ms, the noise)"},
        {"  the same without any configuration file (the case-blind search)",
         r.figure("BM_StartUpInMillionFiles/NoConfigurationFile", "extra_ms"), " ms", 1e9, "-"},
        {"100,000 names: scan + sort + first draw / LC_ALL=C ls -1",
         r.figure("BM_HundredThousandNames", "ratio"), "x", 2, "<= 2 x ls"},
        {"the program choosing from 100,000 names, unsorted, no configuration / ls -1 -f",
         chooser("Unsorted_NoConfiguration"), "x", 2, "<= 2 x ls"},
        {"  unsorted, Mbta.cnf / ls -1 -f", chooser("Unsorted_Configuration"), "x", 2, "<= 2 x ls"},
        {"  sorted, no configuration / LC_ALL=C ls -1", chooser("Sorted_NoConfiguration"), "x", 2,
         "<= 2 x ls"},
        {"  sorted, Mbta.cnf / LC_ALL=C ls -1", chooser("Sorted_Configuration"), "x", 2,
         "<= 2 x ls"},
        {"peak memory, headless session", r.figure("BM_PeakMemoryHeadlessSession", "peak_MB"),
         " MB", 16, "<= 16 MB"},
        {"peak memory, headless 100,000-name chooser",
         r.figure("BM_PeakMemoryHeadlessHundredThousandNames", "peak_MB"), " MB", 16, "<= 16 MB"},
        {"peak memory, window session", r.figure("BM_PeakMemoryWindowSession", "peak_MB"), " MB",
         64, "<= 64 MB"},
    };
    std::printf("\nMeasured on %s\n\n", machine().c_str());
    std::printf("%-80s %12s  %-24s %s\n", "figure", "measured", "goal", "");
    for (const Row& row : rows) {
        // The order of the tests matters: an absent figure must be caught before it is
        // dereferenced, and a row without a goal before the comparison. Against a goal of 5, a
        // figure of 5 holds and 5.3 is missed.
        const char* verdict = !row.measured               ? "not measured"
                              : row.goal >= 1e9           ? ""
                              : *row.measured <= row.goal ? "holds"
                                                          : "MISSED";
        // The dash stays when there is no figure. Otherwise three significant digits are kept, so
        // 12.345 with the unit " us" prints as "12.3 us".
        char measured[32] = "-";
        if (row.measured)
            std::snprintf(measured, sizeof measured, "%.3g%s", *row.measured, row.unit);
        // The widths repeat those of the heading above, so change both together to keep the
        // columns in line.
        std::printf("%-80s %12s  %-24s %s\n", row.what, measured, row.goal_text, verdict);
    }
}

}  // namespace

// printf into a string.
template <typename... Args>
std::string formatted(const char* format, Args... args) {
    // Holds 159 characters and the terminator; snprintf cuts off anything longer. The arguments
    // must suit the format exactly, as for printf itself, so counters are passed as double with %f
    // conversions.
    char text[160];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// The web edition's figures beside the window's comparable ones, measured in
// this run; a pair that cannot be compared says so.
void print_web_beside_window(const Recorder& r) {
    // These return an optional, so a caller tests the counter before using its value.
    const auto web = [&](const char* counter) { return r.figure("BM_WebEdition", counter); };
    const auto window = [&](const char* counter) {
        return r.figure("BM_WindowFirstFrameAndKeys", counter);
    };
    const auto size = r.figure("BM_WindowDownloadSize", "gzipped_KiB");
    const auto rest = r.figure("BM_WindowCpuAtRest", "cpu_ms_in_10s");
    const std::string none = "not measured";
    // The two result columns own their text because it is put together at run time, while the
    // measure and goal are literals.
    struct Line {
        const char* measure;
        const char* goal;
        std::string web, window;
    };
    // Each cell tests one counter and falls back to `none`. Where a cell prints two, such as
    // "load_ms" with "loads" or "busy_ms" with "reads_ms", only the first is tested, so a
    // benchmark that reports it must report its partner too. The web size comes in bytes and is
    // divided by 1024 to match the window's, already in KiB: 524288 prints as 512 KiB.
    const Line lines[] = {
        {"transfer size, gzipped -9", "<= 1 MB",
         web("transfer_bytes")
             ? formatted("%.0f KiB, the page's files", *web("transfer_bytes") / 1024)
             : none,
         size ? formatted("%.0f KiB, the stripped executable", *size) : none},
        {"page load / process start to the first frame", "-",
         web("load_ms") ? formatted("%.0f ms, median of %.0f", *web("load_ms"), *web("loads"))
                        : none,
         window("first_frame_ms")
             ? formatted("%.0f ms, median of %.0f", *window("first_frame_ms"), *window("starts"))
             : none},
        {"key event to the changed pixel", "-",
         web("key_ms") ? formatted("%.1f ms, median of %.0f", *web("key_ms"), *web("keys")) : none,
         window("key_ms") ? formatted("%.1f ms, median of %.0f", *window("key_ms"), *window("keys"))
                          : none},
        {"  within the same animation frame", "all",
         web("keys_same_frame") ? formatted("%.0f of %.0f", *web("keys_same_frame"), *web("keys"))
                                : none,
         window("keys_within_60hz_frame")
             ? formatted("no such frame in X; %.0f of %.0f within 16.7 ms",
                         *window("keys_within_60hz_frame"), *window("keys"))
             : none},
        {"CPU at rest on the main bar, 10 s", "0",
         web("busy_ms") ? formatted("%.1f ms main thread (%.1f ms its reading)", *web("busy_ms"),
                                    *web("reads_ms"))
                        : none,
         rest ? formatted("%.1f ms, all its threads", *rest) : none},
        {"  the page's own code (traced)", "0",
         web("script_ms") ? formatted("%.1f ms in %.0f events", *web("script_ms"),
                                      *web("script_events"))
                          : none,
         "the program's figure above"},
        {"  the whole browser, every process", "0",
         web("browser_cpu_ms") ? formatted("%.0f ms", *web("browser_cpu_ms")) : none,
         "its figure above: one process"},
    };
    // The benchmark's label stands in the heading as the browser's description. It is empty when
    // that benchmark did not run or failed.
    const std::string browser = r.label("BM_WebEdition");
    std::printf("\nThe web edition (%s, the page from 127.0.0.1) beside the window (Xvfb)\n\n",
                browser.empty() ? "not measured" : browser.c_str());
    std::printf("%-48s %-8s %-40s %s\n", "measure", "goal", "web edition", "window");
    // No verdict is worked out here: the goal is plain text for the reader to compare.
    for (const Line& line : lines)
        std::printf("%-48s %-8s %-40s %s\n", line.measure, line.goal, line.web.c_str(),
                    line.window.c_str());
    std::printf(
        "The window's shared libraries (SDL2 and the rest) come with the system and are "
        "not counted in its size.\n");
}

int main(int argc, char** argv) {
    // Takes the library's own flags out of argv, so whatever remains is unknown to it and ends the
    // program with status 1 before anything is measured.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Recorder recorder;
    // Must come before both summaries, which read only what the recorder gathered during this
    // call. When a filter picks out a few benchmarks, the remaining rows still print, as "not
    // measured".
    benchmark::RunSpecifiedBenchmarks(&recorder);
    print_summary(recorder);
    print_web_beside_window(recorder);
    benchmark::Shutdown();
    // A missed goal changes the printed verdict but not the exit status.
    return 0;
}
