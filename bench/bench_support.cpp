/*
 * Makes the large directories the benchmarks read, runs child programs and reads a process's
 * figures from /proc. The directories are function-local statics, built by the first call that
 * asks for them and shared by later ones. Children go through spawn() and wait_for(), which
 * run_timed() puts between two clock readings and Child splits between its constructor and
 * destructor. A failed spawn travels as the id -1, and the waiting code turns it into the status
 * -1.
 */
#include "bench/bench_support.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

extern char** environ;

namespace bench {

namespace fs = std::filesystem;

std::size_t keys_in(std::string_view script) {
    std::size_t keys = 0;
    // A named key jumps to its '>', and the loop's own step then passes it: "a<Backspace>" gives
    // 2. Each '<' needs its closing '>'.
    for (std::size_t i = 0; i < script.size(); ++i, ++keys)
        if (script[i] == '<') i = script.find('>', i);
    return keys;
}

namespace {

struct NamesDirectory {
    testing_support::TemporaryDirectory directory{"bench"};
    std::string text = directory.path().string() + "/";
    NamesDirectory() {
        // Names of 6-12 letters and digits in mixed case, so that sorting and
        // the case-blind matching have real work to do.
        std::mt19937 generator(12345);
        const std::string alphabet =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";
        std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
        std::uniform_int_distribution<int> length(6, 12);
        // The leading index keeps the names distinct whatever letters are drawn, and the fixed
        // seed repeats the same sequence of draws on each run.
        for (std::size_t i = 0; i < name_count; ++i) {
            std::string name = std::to_string(i) + "_";
            for (int n = length(generator); n > 0; --n) name += alphabet[pick(generator)];
            // The temporary stream creates the file and closes it at the end of the statement. Odd
            // indices get the lower-case extension, even ones the upper-case one.
            std::ofstream(directory / (name + (i % 2 ? ".qls" : ".QLS")));
        }
    }
};

struct MillionDirectory {
    testing_support::TemporaryDirectory directory{"million"};
    // Refers into `directory`, which must therefore stay declared before it.
    const fs::path& path = directory.path();
    MillionDirectory() {
        for (std::size_t i = 0; i < million; ++i) {
            const std::string name = (path / ("f" + std::to_string(i) + ".dat")).string();
            const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
            if (fd < 0) throw std::runtime_error("cannot create " + name);
            ::close(fd);
        }
    }
};

}  // namespace

const std::string& many_names_directory() {
    static const NamesDirectory names;
    return names.text;
}

const fs::path& million_files_directory() {
    static const MillionDirectory files;
    return files.path;
}

std::string program() {
    if (const char* other = std::getenv("MARBETA_BENCH_PROGRAM")) return other;
    return MARBETA_PROGRAM;
}

pid_t spawn(const fs::path& directory, const std::vector<std::string>& argv,
            const std::vector<std::string>& environment) {
    // posix_spawnp takes pointers to mutable characters, so the words are copied. The pointers
    // stay good because `words` does not change after they are taken.
    std::vector<std::string> words = argv;
    std::vector<char*> arguments;
    for (auto& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    // The caller's entries go in first, then those inherited ones whose names the caller did not
    // give. With "DISPLAY=:5" passed in, an inherited DISPLAY is left out instead of appearing
    // twice.
    std::vector<std::string> variables = environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view own = *entry;
        const std::string_view name = own.substr(0, own.find('='));
        bool replaced = false;
        for (const auto& added : environment)
            replaced = replaced || std::string_view(added).substr(0, added.find('=')) == name;
        if (!replaced) variables.emplace_back(own);
    }
    std::vector<char*> env;
    // Pointers are taken only once the list is complete, since growing the vector could move the
    // strings they point into.
    for (auto& variable : variables) env.push_back(variable.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    if (posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), env.data()) != 0)
        child = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

int wait_for(pid_t child) {
    int status = 0;
    // A negative id must not reach waitpid, where -1 means whichever child ends first. A child
    // ended by a signal also gives -1.
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void skip(benchmark::State& state, const std::string& why) {
    state.SkipWithError(why.c_str());
    for (auto _ : state) {
    }
}

double median(std::vector<double> figures) {
    std::sort(figures.begin(), figures.end());
    // Needs at least one figure. For 1, 2, 3, 4 the index is 2, giving 3.
    return figures[figures.size() / 2];
}

Child::~Child() {
    // After a failed spawn the id is -1, and kill() with -1 would signal every process this user
    // may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    wait_for(pid_);
}

TimedRun run_timed(const fs::path& directory, const std::vector<std::string>& argv,
                   const std::vector<std::string>& environment) {
    const auto start = std::chrono::steady_clock::now();
    TimedRun run;
    // The time covers starting the child as well as running and reaping it.
    run.status = wait_for(spawn(directory, argv, environment));
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

int XServer::shell(const std::string& command) const {
    return std::system(("cd '" + scratch_.path().string() + "' && " + display_variable() +
                        " && export DISPLAY && " + command)
                           .c_str());
}

ProcessCounters process_counters(pid_t process) {
    ProcessCounters counters;
    const fs::path tasks = "/proc/" + std::to_string(process) + "/task";
    // With the error code given, a process that is gone yields an empty walk and zero counters
    // instead of an exception.
    std::error_code error;
    for (const auto& task : fs::directory_iterator(tasks, error)) {
        // schedstat: time on the processor (ns), time waiting for it, slices.
        std::ifstream schedstat(task.path() / "schedstat");
        long long on_cpu = 0;
        if (schedstat >> on_cpu) counters.cpu_ns += on_cpu;
        std::ifstream status(task.path() / "status");
        // Matching from the start of the line keeps out "nonvoluntary_ctxt_switches:", which
        // contains the same words.
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("voluntary_ctxt_switches:"))
                counters.sleeps += std::stoll(line.substr(line.find(':') + 1));
    }
    return counters;
}

}  // namespace bench
