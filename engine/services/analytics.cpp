#include "engine/services/analytics.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace zorvik {

namespace {

struct State {
    std::string directory;
    std::deque<Analytics::Report> recent;
    bool failureReported = false;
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

void Append(const std::string& line) {
    State& state = Current();
    if (state.directory.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(state.directory, ec);
    const auto path = std::filesystem::path(state.directory) / Analytics::kFileName;
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    if (out || state.failureReported) return;
    state.failureReported = true;
    Log::Warning("analytics: cannot write ", path.string(), "; reports are not kept");
}

}  // namespace

void Analytics::SetDirectory(const std::string& directory) {
    Current().directory = directory;
    Current().failureReported = false;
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
    nlohmann::ordered_json json;
    json["time"] = report.time;
    json["event"] = report.event;
    json["level"] = report.level;
    json["success"] = report.success ? nlohmann::ordered_json(*report.success) : nullptr;
    json["score"] = report.score ? nlohmann::ordered_json(*report.score) : nullptr;
    return json.dump();
}

}  // namespace zorvik
