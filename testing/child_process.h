// Test support: runs a piece of a test in a forked process, so that what
// might hang (a FIFO, an endless device), end the process (a signal) or
// change its identity (dropping root) cannot take the test run with it.
#pragma once

#include <functional>

namespace testing_support {

// How a child ended: its exit status, or the signal that ended it.
struct ChildEnd {
    int status = -1;  // the exit status when it exited
    int signal = 0;   // the signal that ended it, 0 when it exited
    bool timed_out() const;
};

// Runs `child` in a forked process that ends with its result as the exit
// status; a child still running after `seconds` is ended with SIGALRM.
ChildEnd run_in_child(const std::function<int()>& child, unsigned seconds = 5);

// Makes the calling process an unprivileged user (nobody, 65534) with no
// supplementary groups; false when it cannot (not root to begin with).
bool become_unprivileged_user();

}  // namespace testing_support
