// The peak memory (maximum resident set) of the real executable, run as a
// child process: a headless session that opens, edits, shows and saves a
// font; a headless session choosing from the 100,000-name list; and, when
// there is an X display, the same first session in the window.
// "peak_MB" is the program's maximum resident set as /usr/bin/time reports it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "testing/temporary_directory.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the program in `directory` with the arguments; the child's status
// and peak resident memory in KiB. The program runs under /usr/bin/time,
// which reports its child's peak: a child spawned straight from this
// process would count this process's own memory in its peak.
struct ChildRun {
    int status = -1;
    long peak_kib = 0;
};

ChildRun run_program(const fs::path& directory, std::vector<std::string> arguments) {
    const fs::path report = directory / ".peak-memory";
    const std::vector<std::string> prefix = {"/usr/bin/time", "-f", "%M", "-o", report.string(),
                                             bench::program()};
    arguments.insert(arguments.begin(), prefix.begin(), prefix.end());
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    ChildRun run;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        if (waitpid(child, &status, 0) == child) {
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            // time's report: a line "Command exited with non-zero status N"
            // when the status is not 0, then the peak.
            std::ifstream in(report);
            for (std::string line; std::getline(in, line);)
                if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
                    run.peak_kib = std::stol(line);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    fs::remove(report);
    return run;
}

// A temporary directory holding a font to read and a configuration turning
// every option on.
struct Scratch {
    testing_support::TemporaryDirectory directory{"memory"};
    const fs::path& path = directory.path();
    Scratch() {
        std::string font(2306, '\x55');
        font[0] = 0;
        font[1] = '\xFF';
        testing_support::write_file(path / "UNO.qls", font);
        testing_support::write_file(path / "Mbta.cnf", "Sonido S\nMostrar S\nOrdenar S\n");
    }
    void write(const char* name, const std::string& text) const {
        testing_support::write_file(path / name, text);
    }
};

// Read UNO, edit character 0, show the font, save it as DOSUNO, quit.
// Every notice waits for a key (the <Space>s).
constexpr const char* session_keys =
    "<Enter><Enter><Enter><Space>"               // Fichero, Leer, UNO.qls, "Fuente leida"
    "<Esc><Right><Enter>"                        // back to the bar, Edicion
    "<Enter><Enter>"                             // Caracter 0
    "<Space><Right><Space><Down><Space><Enter>"  // three pixels, keep
    "<Right><Enter><Space><Esc>"                 // Fuente and its notice, back to the bar
    "<Left><Enter><Down><Enter><Enter>"          // Fichero, Grabar, Nativo
    "DOS<Enter><Space>"                          // typed before UNO, "Fuente grabada"
    "<Esc><Esc><Enter>";                         // Salida: yes

void report(benchmark::State& state, const ChildRun& run, int expected_status) {
    if (run.status != expected_status)
        state.SkipWithError(
            ("the program ended with status " + std::to_string(run.status)).c_str());
    state.counters["peak_MB"] = static_cast<double>(run.peak_kib) / 1024.0;
}

void BM_PeakMemoryHeadlessSession(benchmark::State& state) {
    Scratch scratch;
    scratch.write("keys.txt", session_keys);
    ChildRun run;
    for (auto _ : state) run = run_program(scratch.path, {"--headless", "--keys", "keys.txt"});
    report(state, run, 0);
    if (!fs::exists(scratch.path / "DOSUNO.qls")) state.SkipWithError("the session saved nothing");
}
BENCHMARK(BM_PeakMemoryHeadlessSession)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PeakMemoryHeadlessHundredThousandNames(benchmark::State& state) {
    Scratch scratch;
    // Run in the names' directory: Fichero, Leer, down the sorted list, Esc
    // back to the bar, quit.
    scratch.write("keys.txt", "<Enter><Enter><PgDn><PgDn><Down><Down><Esc><Esc><Esc><Enter>");
    ChildRun run;
    for (auto _ : state)
        run = run_program(bench::many_names_directory(),
                          {"--headless", "--keys", (scratch.path / "keys.txt").string(),
                           (scratch.path / "Mbta.cnf").string()});
    report(state, run, 0);
}
BENCHMARK(BM_PeakMemoryHeadlessHundredThousandNames)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PeakMemoryWindowSession(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr)
        return bench::skip(state, "no X display (run under xvfb-run)");
    Scratch scratch;
    scratch.write("keys.txt", session_keys);
    ChildRun run;
    for (auto _ : state) run = run_program(scratch.path, {"--keys", "keys.txt", "--scale", "1"});
    report(state, run, 0);
}
BENCHMARK(BM_PeakMemoryWindowSession)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
