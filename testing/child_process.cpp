/*
 * Forks to run a function under a time limit and reports how it ended.
 */
#include "testing/child_process.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace testing_support {

bool ChildEnd::timed_out() const {
    return signal == SIGALRM;
}

ChildEnd run_in_child(const std::function<int()>& child, unsigned seconds) {
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(seconds);
        // _exit skips the exit handlers and stream buffers inherited from the parent.
        _exit(child());
    }
    ChildEnd end;
    int status = 0;
    // A failed fork or wait leaves the defaults, status -1 and signal 0.
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return end;
    if (WIFEXITED(status)) end.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    return end;
}

bool become_unprivileged_user() {
    constexpr uid_t nobody = 65534;
    // The user changes last: without root the groups could no longer be changed.
    return geteuid() == 0 && setgroups(0, nullptr) == 0 && setresgid(nobody, nobody, nobody) == 0 &&
           setresuid(nobody, nobody, nobody) == 0;
}

}  // namespace testing_support
