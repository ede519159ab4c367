// The names live in a fixed table of fixed-size slots, never in memory that
// is allocated or freed, so that a signal handler may read them at any
// moment: a slot's path is written before the slot is marked used, and the
// mark is cleared before the slot is reused.
#include "files/temporary_names.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <csignal>
#include <cstring>

namespace platform {

namespace {

struct Slot {
    volatile sig_atomic_t used = 0;
    char path[PATH_MAX] = {};
};

// The editor saves one file at a time; a few slots leave room to spare.
std::array<Slot, 8> slots;

constexpr std::array<int, 4> ending_signals = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
std::array<struct sigaction, ending_signals.size()> previous_actions{};

void unlink_all() {
    for (Slot& slot : slots)
        if (slot.used) {
            unlink(slot.path);
            slot.used = 0;
        }
}

extern "C" void remove_and_reraise(int signal_number) {
    unlink_all();
    // The signal then does what it did before: a handler installed earlier
    // runs, otherwise the default action ends the program.
    for (std::size_t i = 0; i < ending_signals.size(); ++i) {
        if (ending_signals[i] != signal_number) continue;
        const struct sigaction& previous = previous_actions[i];
        if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler != SIG_DFL &&
            previous.sa_handler != SIG_IGN) {
            previous.sa_handler(signal_number);
            return;
        }
    }
    std::signal(signal_number, SIG_DFL);
    raise(signal_number);
}

// Removes what is left when the program ends through std::exit.
struct RemoveAtExit {
    ~RemoveAtExit() { unlink_all(); }
};

}  // namespace

void prepare_for_saving() {
    static RemoveAtExit remove_at_exit;
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    std::signal(SIGXFSZ, SIG_IGN);
    for (std::size_t i = 0; i < ending_signals.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = remove_and_reraise;
        sigemptyset(&action.sa_mask);
        struct sigaction previous {};
        sigaction(ending_signals[i], nullptr, &previous);
        // A signal the program was started to ignore stays ignored.
        if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler == SIG_IGN) continue;
        previous_actions[i] = previous;
        sigaction(ending_signals[i], &action, nullptr);
    }
}

bool add_temporary_name(const std::string& path) {
    if (path.size() >= PATH_MAX) return false;
    for (Slot& slot : slots) {
        if (slot.used) continue;
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.used = 1;
        return true;
    }
    return false;
}

void forget_temporary_name(const std::string& path) {
    for (Slot& slot : slots)
        if (slot.used && path == slot.path) slot.used = 0;
}

void remove_temporary_names() {
    unlink_all();
}

}  // namespace platform
