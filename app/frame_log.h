#pragma once
// `--frame-log FILE`: one line for each drawn frame, when its work began and when it was handed
// to the window, in seconds of the steady clock (the one every process on the machine shares), so
// a tool outside the game can tell which frame showed what it sent. For measuring, not playing.

#include <cstdio>
#include <string>

namespace zorvik {

class FrameLog {
public:
    // An empty path logs nothing. False (with the reason) when the file cannot be written.
    bool Open(const std::string& path, std::string* error);
    ~FrameLog();
    FrameLog() = default;
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    static double Now();
    // A drawn frame that began at `began` and was presented at `presented`.
    void Add(double began, double presented);

private:
    std::FILE* _file = nullptr;
};

}  // namespace zorvik
