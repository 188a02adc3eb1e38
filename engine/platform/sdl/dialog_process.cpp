#include "engine/platform/sdl/dialog_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace zorvik {

namespace {

// How often the wait looks at `giveUp`, and how long an ended child has before it is killed.
constexpr long kPollNanoseconds = 20'000'000;
constexpr int kGraceChecks = 50;

void Nap() {
    const timespec pause{0, kPollNanoseconds};
    nanosleep(&pause, nullptr);
}

// The child's exit status, once it has ended; -1 while it runs.
int Reap(pid_t child, bool& ended) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    ended = done == child || (done < 0 && errno != EINTR);
    if (done != child) return ended ? 1 : -1;  // a child already gone answers nothing good
    return WIFEXITED(status) ? WEXITSTATUS(status)
                             : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// Ends the child's whole group: the dialog may live in a process the child forked.
void EndGroup(pid_t child) {
    kill(-child, SIGTERM);
    bool ended = false;
    for (int i = 0; i < kGraceChecks && !ended; ++i) {
        Reap(child, ended);
        if (!ended) Nap();
    }
    kill(-child, SIGKILL);
    if (!ended) waitpid(child, nullptr, 0);
}

}  // namespace

DialogProcess DialogProcess::Run(const std::function<int()>& work,
                                 const std::function<bool()>& giveUp) {
    DialogProcess result;
    const pid_t child = fork();
    if (child < 0) return result;
    if (child == 0) {
        // A group of its own, so that the parent can end everything the dialog starts; the
        // parent's quit handlers are not the child's.
        setpgid(0, 0);
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        _exit(work());
    }
    setpgid(child, child);  // either side may run first
    for (;;) {
        bool ended = false;
        const int status = Reap(child, ended);
        if (ended) {
            result.end = End::Exited;
            result.status = status;
            return result;
        }
        if (giveUp()) {
            EndGroup(child);
            result.end = End::Stopped;
            return result;
        }
        Nap();
    }
}

}  // namespace zorvik
