#pragma once
// Runs the game binary of this build tree and collects what it printed.

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace zorvik::e2e {

struct RunResult {
    int exitCode = -1;  // -1 when it did not exit by itself (killed, timed out)
    std::string out;
    std::string err;
};

// Runs bin/zorvik with `arguments`, extra environment variables, and a time limit in seconds.
RunResult RunZorvik(const std::vector<std::string>& arguments,
                    const std::map<std::string, std::string>& environment = {},
                    double timeoutSeconds = 120);
// The same for another program of this build tree's bin/ (zorvik-levels).
RunResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                     const std::map<std::string, std::string>& environment = {},
                     double timeoutSeconds = 120);

// The bot's summary: the JSON on the last line of a run's stdout (a discarded value when that
// line is not JSON).
nlohmann::json AutoplaySummary(const RunResult& run);

// The game started in the background, its output thrown away; stopped (SIGTERM, as a closed
// window would) by Stop() or when the object goes.
class BackgroundZorvik {
public:
    explicit BackgroundZorvik(const std::vector<std::string>& arguments,
                              const std::map<std::string, std::string>& environment = {});
    ~BackgroundZorvik();
    BackgroundZorvik(const BackgroundZorvik&) = delete;
    BackgroundZorvik& operator=(const BackgroundZorvik&) = delete;
    int Pid() const { return _pid; }
    // Sends `signal` and waits; the exit status, or -1 when it ended by a signal.
    int Stop(int signal);

private:
    int _pid = -1;
};

// A fresh empty folder under the system's temp directory, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

}  // namespace zorvik::e2e
