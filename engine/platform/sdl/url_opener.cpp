/*
 * Starts one child process per page and learns its fate later by polling. Open records the child
 * in _pending with its start time; TakeFailures reaps the finished ones, returns the pages that
 * failed and moves slow openers to _lingering, so it has to be called regularly. Without
 * ZORVIK_SPAWNS_OPENER, Open returns false and TakeFailures an empty list.
 */
#include "engine/platform/sdl/url_opener.h"

#include <chrono>

#include "engine/core/log.h"

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#define ZORVIK_SPAWNS_OPENER 1
extern char** environ;
#endif

namespace zorvik {

namespace {

double Now() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

#ifdef ZORVIK_SPAWNS_OPENER
// The opener's exit, or nothing while it runs.
enum class Exit { Running, Succeeded, Failed };

// A finished child is reaped here, so its pid must be dropped after any answer but Running: a
// second waitpid would fail or meet a reused pid.
Exit Poll(int pid) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == 0) return Exit::Running;
    if (done < 0) return Exit::Failed;
    // Death by a signal counts as failure, as does any exit code but 0.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Exit::Succeeded : Exit::Failed;
}
#endif

}  // namespace

UrlOpener::UrlOpener(std::string program, double patience)
    : _program(std::move(program)), _patience(patience) {}

UrlOpener::~UrlOpener() {
#ifdef ZORVIK_SPAWNS_OPENER
    // The openers run on; only their exit status is given up.
    for (const Pending& p : _pending) Poll(p.pid);
    for (int pid : _lingering) Poll(pid);
#endif
}

bool UrlOpener::Open(const std::string& url) {
#ifdef ZORVIK_SPAWNS_OPENER
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener's chatter is not the game's: it goes nowhere.
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY,
                                         0);
    // argv takes mutable char pointers, hence the copies; no shell parses the url.
    std::string program = _program;
    std::string page = url;
    char* argv[] = {program.data(), page.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, _program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Warning("open url: ", _program, " could not be started for ", url);
        return false;
    }
    _pending.push_back({int(pid), url, Now()});
    return true;
#else
    (void)url;
    return false;
#endif
}

std::vector<std::string> UrlOpener::TakeFailures() {
    std::vector<std::string> failed;
#ifdef ZORVIK_SPAWNS_OPENER
    const double now = Now();
    // Swept before _pending, so an opener moved over below is not polled twice in one call.
    std::erase_if(_lingering, [](int pid) { return Poll(pid) != Exit::Running; });
    std::erase_if(_pending, [&](const Pending& p) {
        switch (Poll(p.pid)) {
            case Exit::Failed:
                Log::Warning("open url: ", _program, " found no way to open ", p.url);
                failed.push_back(p.url);
                return true;
            case Exit::Succeeded:
                return true;
            case Exit::Running:
                // With a patience of 10, an opener started at 100 stays pending at 109 and moves
                // to _lingering at 110; its exit code is then ignored.
                if (now - p.started < _patience) return false;
                _lingering.push_back(p.pid);
                return true;
        }
        return true;
    });
#endif
    return failed;
}

}  // namespace zorvik
