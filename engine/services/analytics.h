#pragma once
// Reports of play for the publisher: level started and level finished. Each report is one JSON
// line appended to analytics.jsonl in the data directory:
//   {"time":"2025-03-09T14:05:06","event":"game_finished","level":3,"success":true,"score":0}
// ("success" and "score" are null for a start). Every line is whole or absent: a write that a full
// disk cuts short is taken back, and a half line left by a killed run is cut off before the next
// report. Reports are fire-and-forget: a file that cannot be written costs one warning in the log
// and nothing else. Without a directory reports are only kept
// in memory, where the developer console and tests read the latest.

#include <deque>
#include <optional>
#include <string>

namespace zorvik {

class Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr std::size_t kRecentLimit = 50;

    struct Report {
        std::string time;  // local wall clock, ISO 8601 without a zone
        std::string event;
        int level = 0;
        std::optional<bool> success;
        std::optional<int> score;
        friend bool operator==(const Report&, const Report&) = default;
    };

    // Reports from now on go to <directory>/analytics.jsonl (the folder is made when needed);
    // an empty directory keeps them in memory only.
    static void SetDirectory(const std::string& directory);
    static const std::string& Directory();

    static void GameStarted(int level);
    static void GameFinished(bool success, int score, int level);
    static void Send(Report report);

    // The latest reports, oldest first.
    static const std::deque<Report>& Recent();
    static void ClearRecent();
    static std::string ToJsonLine(const Report& report);
};

}  // namespace zorvik
