// What the benchmarks share beside the headless session: the real
// executable run as a child (beside other programs such as ls), directories
// of many names made once per run, and an X server of the benchmarks' own.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "testing/temporary_directory.h"
#include "testing/x_server.h"

namespace bench {

// Ends a benchmark that cannot be measured here, saying why: its loop runs
// empty, as Google Benchmark asks of a skipped benchmark.
void skip(benchmark::State& state, const std::string& why);
// The middle figure (the upper of the two middle ones of an even count).
double median(std::vector<double> figures);

// The keys in a piece of key script: each <Name> is one, any other character one.
std::size_t keys_in(std::string_view script);

// A directory (made on first use, removed at exit) holding `name_count`
// empty files whose names match *.qls, in mixed case and no order; its
// path, ending with '/'.
const std::string& many_names_directory();
inline constexpr std::size_t name_count = 100000;

// A directory (made on first use, removed at exit) of `million` empty
// files, none of them a configuration file.
const std::filesystem::path& million_files_directory();
inline constexpr std::size_t million = 1000000;

// The editor's executable: $MARBETA_BENCH_PROGRAM when set (to measure
// another build with the same benchmarks), else the one built here.
std::string program();

// A child process: argv[0] is the program's path. `environment` entries
// (NAME=value) are added to this process's own; standard input and output
// are /dev/null. Returns the child's id, or -1.
pid_t spawn(const std::filesystem::path& directory, const std::vector<std::string>& argv,
            const std::vector<std::string>& environment = {});
// Waits for the child; its exit status, or -1 when it did not exit.
int wait_for(pid_t child);
// A child process spawned as spawn() does, asked to end (SIGTERM) and
// waited for when it goes out of scope.
class Child {
public:
    Child(const std::filesystem::path& directory, const std::vector<std::string>& argv,
          const std::vector<std::string>& environment = {})
        : pid_(spawn(directory, argv, environment)) {}
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }

private:
    pid_t pid_;
};
// Runs a child to its end; the wall-clock seconds and the status.
struct TimedRun {
    double seconds = 0;
    int status = -1;
};
TimedRun run_timed(const std::filesystem::path& directory, const std::vector<std::string>& argv,
                   const std::vector<std::string>& environment = {});

// An Xvfb of the benchmarks' own with one screen of the given size
// ("2560x1920x24"); stopped by the destructor.
class XServer {
public:
    explicit XServer(const std::string& screen) : server_(scratch_.path(), screen) {}
    bool running() const { return !server_.display().empty(); }
    // ":N", as DISPLAY names it.
    const std::string& display() const { return server_.display(); }
    // "DISPLAY=:N", for a child's environment.
    std::string display_variable() const { return "DISPLAY=" + server_.display(); }
    // Runs a shell command on this display; its exit status.
    int shell(const std::string& command) const;

private:
    testing_support::TemporaryDirectory scratch_{"bench-x"};
    testing_support::XServer server_;
};

// A thread-summed figure of a running process from /proc: the CPU time it
// has used, in nanoseconds, and how many times its threads went to sleep
// (every wakeup ends one; being preempted by a busy machine is not counted).
struct ProcessCounters {
    long long cpu_ns = 0;
    long long sleeps = 0;
};
ProcessCounters process_counters(pid_t process);

}  // namespace bench
