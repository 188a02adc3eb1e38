/*
 * Writes a line with two times for each frame to a text file, and does nothing while no file is
 * open.
 */
#include "app/frame_log.h"

#include <cerrno>
#include <chrono>
#include <cstring>

namespace zorvik {

bool FrameLog::Open(const std::string& path, std::string* error) {
    // Success without a file: _file stays null, which makes Add return early and leaves the
    // destructor nothing to close.
    if (path.empty()) return true;
    _file = std::fopen(path.c_str(), "w");
    if (!_file) {
        if (error) *error = "cannot write the frame log " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

FrameLog::~FrameLog() {
    if (_file) std::fclose(_file);
}

double FrameLog::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void FrameLog::Add(double began, double presented) {
    if (!_file) return;
    std::fprintf(_file, "%.6f %.6f\n", began, presented);
    // Whoever reads it reads while the game runs.
    std::fflush(_file);
}

}  // namespace zorvik
