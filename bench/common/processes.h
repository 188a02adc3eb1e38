#pragma once
// What the benchmarks that run the real game need: programs started beside the benchmark, fresh
// data folders, an X server of their own, and the CPU time and memory of a running process.

#include <sys/types.h>

#include <memory>

#include <map>
#include <string>
#include <vector>

namespace zorvik::bench {

// The folder of the running benchmark, where the game and the other programs are built too.
std::string BinaryDir();
// The program's path on PATH, or empty.
std::string FindOnPath(const std::string& program);

// A program started with extra environment variables and its output thrown away.
class Process {
public:
    Process(const std::vector<std::string>& arguments,
            const std::map<std::string, std::string>& environment);
    ~Process();  // ends it (SIGTERM, then SIGKILL) if it still runs
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool IsRunning();
    // Waits for it to end; its exit status, or -1 when it was killed or never started.
    int Wait();
    pid_t Id() const { return _pid; }

    // CPU seconds used so far by every thread of it (user and system).
    double CpuSeconds() const;
    // Its resident memory now, in kilobytes (0 once it has ended).
    long ResidentKb() const;
    // The most resident memory it has had, in kilobytes (also once it has ended).
    long PeakResidentKb() const;

private:
    void Reap(int options);

    pid_t _pid = -1;
    int _status = -1;
    bool _ended = false;
    long _maxResidentKb = 0;
};

// Starts the program, waits for it and returns its exit status (-1 when it could not run).
int Run(const std::vector<std::string>& arguments,
        const std::map<std::string, std::string>& environment);

// An empty folder of its own, removed with everything in it when it goes.
class TempDir {
public:
    explicit TempDir(const std::string& stem);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

// An Xvfb server on a display number nobody holds; Display() is empty when none could start.
class XServer {
public:
    explicit XServer(const std::string& screen = "1280x1024x24");
    const std::string& Display() const { return _display; }

private:
    std::string _display;
    std::unique_ptr<Process> _server;
};

}  // namespace zorvik::bench
