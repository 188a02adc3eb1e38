#pragma once
// Runs part of a test in a forked child, for faults that a process sets on itself (a file size
// limit, a lower user, a mount namespace) and must not leak into the test runner. The child
// reports what it saw as "name=value" lines; the parent asserts on them.

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>

namespace zorvik::testing {

using ChildReport = std::map<std::string, std::string>;

class ChildOutput {
public:
    template <class T>
    void Set(const std::string& name, const T& value) {
        std::ostringstream text;
        text << value;
        _text += name + "=" + text.str() + "\n";
    }
    const std::string& Text() const { return _text; }

private:
    std::string _text;
};

// Runs `body` in a child and returns its report; "exit" holds the child's exit status, or
// "signal" the signal that ended it. The child never returns into the test runner.
inline ChildReport RunInChild(const std::function<void(ChildOutput&)>& body) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {{"error", "no pipe"}};
    const pid_t child = ::fork();
    if (child < 0) return {{"error", "no fork"}};
    if (child == 0) {
        ::close(pipeEnds[0]);
        ChildOutput out;
        body(out);
        const std::string& text = out.Text();
        for (std::size_t written = 0; written < text.size();) {
            const ssize_t n = ::write(pipeEnds[1], text.data() + written, text.size() - written);
            if (n <= 0) break;
            written += std::size_t(n);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ChildReport report;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) report[line.substr(0, equals)] = line.substr(equals + 1);
    }
    if (WIFEXITED(status)) report["exit"] = std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) report["signal"] = std::to_string(WTERMSIG(status));
    return report;
}

// Permission bits bind root only once it has given up its rights: a child that runs as root
// becomes the unprivileged user "nobody" (65534). False when that fails.
inline bool GiveUpRoot() {
    if (::geteuid() != 0) return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

// Stands in for a full disk: no file may grow past `bytes`, and a write that would fails with
// EFBIG instead of ending the process. RLIM_INFINITY gives the room back.
inline bool LimitFileSize(rlim_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

}  // namespace zorvik::testing
