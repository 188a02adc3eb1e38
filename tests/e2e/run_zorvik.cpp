/*
 * Starts programs from the build tree as child processes for the end-to-end tests. A foreground
 * run forks, sends the child's stdout and stderr into pipes, reads both until they close or time
 * runs out, then reaps the child and returns text and exit code. A background run discards its
 * output and lasts until it is stopped or its object is destroyed.
 */
#include "tests/e2e/run_zorvik.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace zorvik::e2e {

namespace {

std::string Binary(const std::string& program) {
    const char* build = std::getenv("ZORVIK_BUILD_DIR");
    if (!build)
        throw std::runtime_error("ZORVIK_BUILD_DIR is not set (run the tests through ctest)");
    return std::string(build) + "/bin/" + program;
}

// Reads once per call: poll has just reported the descriptor ready, and a second read could block
// on an emptied pipe. End of file and a read error both clear `open`.
void Drain(int fd, std::string& into, bool& open) {
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
        into.append(buffer, std::size_t(n));
    } else {
        open = false;
    }
}

}  // namespace

RunResult RunZorvik(const std::vector<std::string>& arguments,
                    const std::map<std::string, std::string>& environment, double timeoutSeconds) {
    return RunProgram("zorvik", arguments, environment, timeoutSeconds);
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& environment, double timeoutSeconds) {
    // Resolved before the fork, so a missing build directory throws in the test process and not in
    // the child.
    const std::string binary = Binary(program);
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child == 0) {
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        close(outPipe[0]);
        close(errPipe[0]);
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        // Reached when execv fails. _exit skips the exit handlers and stdio buffers copied from
        // the parent, and 127 becomes the exit code.
        _exit(127);
    }
    // While the parent holds these write ends, the reads below can't reach end of file, and the
    // loop would run to the deadline.
    close(outPipe[1]);
    close(errPipe[1]);
    RunResult result;
    bool outOpen = true, errOpen = true;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (outOpen || errOpen) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(child, SIGKILL);
            break;
        }
        pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
        if (poll(fds, 2, int(std::min<long long>(left.count(), 1000))) <= 0) continue;
        // POLLHUP can come without POLLIN once the writers are gone; the read then returns 0 and
        // marks the stream finished.
        if (outOpen && (fds[0].revents & (POLLIN | POLLHUP)))
            Drain(outPipe[0], result.out, outOpen);
        if (errOpen && (fds[1].revents & (POLLIN | POLLHUP)))
            Drain(errPipe[0], result.err, errOpen);
    }
    close(outPipe[0]);
    close(errPipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

BackgroundZorvik::BackgroundZorvik(const std::vector<std::string>& arguments,
                                   const std::map<std::string, std::string>& environment) {
    const std::string binary = Binary("zorvik");
    _pid = fork();
    if (_pid == 0) {
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
}

BackgroundZorvik::~BackgroundZorvik() {
    if (_pid > 0) Stop(SIGKILL);
}

int BackgroundZorvik::Stop(int signal) {
    if (_pid <= 0) return -1;
    kill(_pid, signal);
    int status = 0;
    waitpid(_pid, &status, 0);
    // Makes a second Stop, or the destructor after a Stop, do nothing instead of signalling a pid
    // the system may have reused.
    _pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zorvik-e2e-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so `pattern` must be a mutable string.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    _path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

nlohmann::json AutoplaySummary(const RunResult& run) {
    // Skips trailing newlines first: for "a\n{}\n" `end` is 3, the newline before it is at 1, and
    // the line starts at 2. Empty output parses as a discarded value.
    const std::size_t end = run.out.find_last_not_of('\n');
    const std::size_t start = run.out.rfind('\n', end);
    const std::string line = run.out.substr(start == std::string::npos ? 0 : start + 1);
    return nlohmann::json::parse(line, nullptr, false);
}

}  // namespace zorvik::e2e
