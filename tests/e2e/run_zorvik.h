#pragma once
// Runs the game binary of this build tree and collects what it printed.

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
