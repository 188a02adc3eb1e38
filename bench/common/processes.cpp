/*
 * Starts programs with posix_spawn and follows them through wait4 and /proc, which ties the code
 * to Linux. Reap alone collects a child: IsRunning polls through it, Wait blocks in it, and both
 * leave it alone once _ended is set, since the system may give a reaped pid to another process.
 * Run and XServer are built on Process, so the X server ends with the object that holds it.
 */
#include "bench/common/processes.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

extern char** environ;

namespace zorvik::bench {

namespace fs = std::filesystem;

std::string BinaryDir() {
    return fs::read_symlink("/proc/self/exe").parent_path().string();
}

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const fs::path candidate = fs::path(dir) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return "";
}

Process::Process(const std::vector<std::string>& arguments,
                 const std::map<std::string, std::string>& environment) {
    // The child gets this process's environment with the given entries laid over it. The map keeps
    // one value per name: PATH=/a inherited and PATH=/b passed leave only PATH=/b.
    std::map<std::string, std::string> merged;
    for (char** at = environ; *at; ++at) {
        const std::string entry = *at;
        const std::size_t equals = entry.find('=');
        if (equals != std::string::npos) merged[entry.substr(0, equals)] = entry.substr(equals + 1);
    }
    for (const auto& [name, value] : environment) merged[name] = value;
    std::vector<std::string> envStrings;
    for (const auto& [name, value] : merged) envStrings.push_back(name + "=" + value);
    // These pointers reach into envStrings and args, so neither vector may change or go before
    // posix_spawn returns. Both arrays must end in a null pointer.
    std::vector<char*> env, argv;
    for (std::string& e : envStrings) env.push_back(e.data());
    env.push_back(nullptr);
    std::vector<std::string> args = arguments;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    // posix_spawn does not search PATH, so the first argument must be a path, such as FindOnPath
    // returns.
    if (posix_spawn(&_pid, argv[0], &files, nullptr, argv.data(), env.data()) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&files);
    // A failed start counts as ended, with _status still -1. Otherwise wait4 would be given pid
    // -1, which means any child.
    if (_pid < 0) _ended = true;
}

Process::~Process() {
    if (_ended || _pid <= 0) return;
    kill(_pid, SIGTERM);
    // Up to 100 polls of 20 ms give the child about two seconds to leave on SIGTERM.
    for (int i = 0; i < 100 && IsRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (IsRunning()) kill(_pid, SIGKILL);
    Wait();
}

bool Process::IsRunning() {
    if (_ended) return false;
    Reap(WNOHANG);
    return !_ended;
}

int Process::Wait() {
    if (!_ended) Reap(0);
    return _status;
}

void Process::Reap(int options) {
    int status = 0;
    rusage usage{};
    // With WNOHANG, wait4 returns 0 while the child still runs, and no field changes.
    if (wait4(_pid, &status, options, &usage) != _pid) return;
    _ended = true;
    _status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Kept here because the /proc entry is gone after the reaping; Linux gives ru_maxrss in
    // kilobytes, the unit VmHWM uses too.
    _maxResidentKb = usage.ru_maxrss;
}

double Process::CpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(_pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // The command name may hold spaces: the fields that follow start after its closing bracket.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    // Skipping the bracket and the space makes the first field read number 3, hence the loop's
    // start. Fields 14 and 15 are user and system time in clock ticks: at 100 ticks a second, 250
    // and 50 make 3.0 seconds.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) user = std::stoull(field);
        if (i == 15) system = std::stoull(field);
    }
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

namespace {
long StatusKb(pid_t pid, const std::string& key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    // The colon makes the whole name match, and atol skips the blanks before the number and stops
    // at the unit after it.
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) return std::atol(line.c_str() + key.size() + 1);
    return 0;
}
}  // namespace

long Process::ResidentKb() const {
    return StatusKb(_pid, "VmRSS");
}

long Process::PeakResidentKb() const {
    return _ended ? _maxResidentKb : StatusKb(_pid, "VmHWM");
}

int Run(const std::vector<std::string>& arguments,
        const std::map<std::string, std::string>& environment) {
    Process process(arguments, environment);
    return process.Wait();
}

TempDir::TempDir(const std::string& stem) {
    std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the six X's in place. If it fails, _path stays empty and
    // the destructor removes nothing.
    if (mkdtemp(pattern.data())) _path = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!_path.empty()) fs::remove_all(_path, ec);
}

XServer::XServer(const std::string& screen) {
    const std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) return;
    // Starting at 420 to 619, depending on the pid, makes benchmarks run side by side likely to
    // try different numbers.
    for (int number = 420 + int(getpid() % 200); number < 1000; ++number) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
        if (fs::exists(socket) || fs::exists(lock)) continue;
        const std::string display = ":" + std::to_string(number);
        _server = std::make_unique<Process>(
            std::vector<std::string>{xvfb, display, "-screen", "0", screen, "-nolisten", "tcp"},
            std::map<std::string, std::string>{});
        // The socket's appearance shows that the server is up; it gets about five seconds (100
        // waits of 50 ms).
        for (int wait = 0; wait < 100 && !fs::exists(socket); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (fs::exists(socket)) {
            _display = display;
            return;
        }
        // Ends the server that did not come up before the next number is tried.
        _server.reset();
    }
}

}  // namespace zorvik::bench
