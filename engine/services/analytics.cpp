#include "engine/services/analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace zorvik {

namespace {

struct State {
    std::string directory;
    std::deque<Analytics::Report> recent;
    bool failureReported = false;
    bool tailChecked = false;
};

State& Current() {
    static State state;
    return state;
}

std::string IsoTime(DateTime now) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", now.Year(), now.Month(),
                  now.Day(), now.Hour(), now.Minute(), now.Second());
    return text;
}

// Cuts off a half line at the end of the file (a run killed in the middle of a write) so that the
// next report starts a line of its own. Every whole line before it is kept.
bool CutHalfLine(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return false;
    off_t end = info.st_size;
    char chunk[4096];
    while (end > 0) {
        const off_t start = std::max<off_t>(0, end - off_t(sizeof chunk));
        const ssize_t n = ::pread(fd, chunk, std::size_t(end - start), start);
        if (n != end - start) return false;
        for (ssize_t i = n - 1; i >= 0; --i) {
            if (chunk[i] != '\n') continue;
            const off_t keep = start + i + 1;
            return keep == info.st_size || ::ftruncate(fd, keep) == 0;
        }
        end = start;
    }
    return info.st_size == 0 || ::ftruncate(fd, 0) == 0;
}

// Appends `line` and its newline whole or not at all: a write cut short (a full disk) is taken
// back, so that no half line is left for the next report to run on from.
bool AppendWhole(const std::string& path, const std::string& line, bool checkTail) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat before {};
    bool ok = (!checkTail || CutHalfLine(fd)) && ::fstat(fd, &before) == 0;
    const std::string text = line + "\n";
    std::size_t written = 0;
    while (ok && written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            written += std::size_t(n);
    }
    if (!ok && written > 0) (void)!::ftruncate(fd, before.st_size);
    ::close(fd);
    return ok;
}

void Append(const std::string& line) {
    State& state = Current();
    if (state.directory.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(state.directory, ec);
    const auto path = std::filesystem::path(state.directory) / Analytics::kFileName;
    const bool written = AppendWhole(path.string(), line, !state.tailChecked);
    state.tailChecked = state.tailChecked || written;
    if (written || state.failureReported) return;
    state.failureReported = true;
    Log::Warning("analytics: cannot write ", path.string(), "; reports are not kept");
}

}  // namespace

void Analytics::SetDirectory(const std::string& directory) {
    Current().directory = directory;
    Current().failureReported = false;
    Current().tailChecked = false;
}

const std::string& Analytics::Directory() {
    return Current().directory;
}

void Analytics::GameStarted(int level) {
    Send({{}, "game_started", level, {}, {}});
}

void Analytics::GameFinished(bool success, int score, int level) {
    Send({{}, "game_finished", level, success, score});
}

void Analytics::Send(Report report) {
    if (report.time.empty()) report.time = IsoTime(Clock::Now());
    Append(ToJsonLine(report));
    auto& recent = Current().recent;
    recent.push_back(std::move(report));
    while (recent.size() > kRecentLimit) recent.pop_front();
}

const std::deque<Analytics::Report>& Analytics::Recent() {
    return Current().recent;
}

void Analytics::ClearRecent() {
    Current().recent.clear();
}

std::string Analytics::ToJsonLine(const Report& report) {
    // The fields in this order, as the publisher's reports have them. Written out here rather than
    // through an order-keeping JSON object, which would be a second instantiation of the whole
    // JSON library in the binary for one line; the library still escapes the texts.
    auto text = [](const std::string& value) { return nlohmann::json(value).dump(); };
    std::string line = "{\"time\":" + text(report.time) + ",\"event\":" + text(report.event) +
                       ",\"level\":" + std::to_string(report.level) + ",\"success\":";
    line += report.success ? (*report.success ? "true" : "false") : "null";
    line += ",\"score\":";
    line += report.score ? std::to_string(*report.score) : "null";
    return line + "}";
}

}  // namespace zorvik
