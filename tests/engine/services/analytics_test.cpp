#include "engine/services/analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "tests/engine/store/child_process.h"

namespace zorvik {
namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() /
               ("zorvik-analytics-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(_dir);
        Clock::Set(DateTime::Make(2025, 3, 9, 14, 5, 6, 700));
        Analytics::ClearRecent();
    }
    void TearDown() override {
        Analytics::SetDirectory("");
        Analytics::ClearRecent();
        Clock::UseSystem();
        std::error_code ec;
        std::filesystem::permissions(_dir, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(_dir, ec);
    }
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(_dir / Analytics::kFileName);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::filesystem::path _dir;
};

TEST_F(AnalyticsTest, EachReportIsOneJsonLineAppended) {
    Analytics::SetDirectory(_dir.string());
    Analytics::GameStarted(3);
    Clock::Advance(TimeSpan::FromSeconds(42));
    Analytics::GameFinished(false, 0, 3);
    Analytics::GameFinished(true, 0, 3);

    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"time": "2025-03-09T14:05:06",
        "event": "game_started", "level": 3, "success": null, "score": null})"));
    EXPECT_EQ(lines[1], nlohmann::json::parse(R"({"time": "2025-03-09T14:05:48",
        "event": "game_finished", "level": 3, "success": false, "score": 0})"));
    EXPECT_EQ(lines[2]["success"], true);

    // A later run appends to the same file.
    Analytics::SetDirectory(_dir.string());
    Analytics::GameStarted(4);
    EXPECT_EQ(Lines().size(), 4u);
    EXPECT_EQ(Analytics::Recent().size(), 4u);
    EXPECT_EQ(Analytics::Recent().back().level, 4);
}

TEST_F(AnalyticsTest, WithoutADirectoryReportsStayInMemory) {
    Analytics::GameFinished(true, 0, 9);
    ASSERT_EQ(Analytics::Recent().size(), 1u);
    EXPECT_EQ(Analytics::Recent()[0],
              (Analytics::Report{"2025-03-09T14:05:06", "game_finished", 9, true, 0}));
    EXPECT_FALSE(std::filesystem::exists(_dir));
    for (int i = 0; i < 80; ++i) Analytics::GameStarted(i);
    EXPECT_EQ(Analytics::Recent().size(), Analytics::kRecentLimit);
    EXPECT_EQ(Analytics::Recent().back().level, 79);
}

// Fire-and-forget: a file that cannot be written is one warning, however many reports follow.
TEST_F(AnalyticsTest, AnUnwritableFileIsReportedOnce) {
    std::filesystem::create_directories(_dir / Analytics::kFileName);  // a folder in its place
    Analytics::SetDirectory(_dir.string());
    LogCapture log;
    Analytics::GameStarted(1);
    Analytics::GameFinished(true, 0, 1);
    Analytics::GameStarted(2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("analytics.jsonl"));
    EXPECT_EQ(Analytics::Recent().size(), 3u);
}

// A full disk (here a file size limit, in a child) cuts a write short: the line is taken back, so
// the file holds whole lines only, and the next report once there is room is whole too.
TEST_F(AnalyticsTest, AWriteCutShortLeavesNoHalfLine) {
    Analytics::SetDirectory(_dir.string());
    Analytics::GameStarted(1);
    const std::string path = (_dir / Analytics::kFileName).string();
    const auto size = std::filesystem::file_size(path);
    testing::ChildReport report = testing::RunInChild([&](testing::ChildOutput& out) {
        testing::LimitFileSize(size + 20);  // room for a fifth of a line
        LogCapture log;
        Analytics::GameFinished(true, 0, 1);
        out.Set("size", std::filesystem::file_size(path));
        out.Set("warned", log.Count("cannot write"));
        testing::LimitFileSize(RLIM_INFINITY);
        Analytics::GameStarted(2);
    });
    ASSERT_EQ(report["exit"], "0");
    EXPECT_EQ(report["size"], std::to_string(size)) << "the cut line is taken back";
    EXPECT_EQ(report["warned"], "1");
    const auto lines = Lines();  // each parses: a half line would throw
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["level"], 1);
    EXPECT_EQ(lines[1]["level"], 2);
}

// A run killed in the middle of a write (or an older game on a full disk) left half a line: the
// next run cuts it off instead of running its first report on from it.
TEST_F(AnalyticsTest, AHalfLineLeftBehindIsCutOffBeforeTheNextReport) {
    std::filesystem::create_directories(_dir);
    std::ofstream(_dir / Analytics::kFileName)
        << Analytics::ToJsonLine({"t", "game_started", 7, {}, {}}) << "\n{\"time\":\"2025-";
    Analytics::SetDirectory(_dir.string());
    Analytics::GameFinished(false, 0, 7);
    Analytics::GameStarted(7);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "game_started");
    EXPECT_EQ(lines[1]["event"], "game_finished");
    EXPECT_EQ(lines[2]["event"], "game_started");
}

TEST_F(AnalyticsTest, ALineHasItsFieldsInTheirOrder) {
    EXPECT_EQ(Analytics::ToJsonLine({"2024-05-01T10:00:00", "level_finished", 7, true, 120}),
              R"({"time":"2024-05-01T10:00:00","event":"level_finished","level":7,)"
              R"("success":true,"score":120})");
    EXPECT_EQ(Analytics::ToJsonLine({"t", "level_started", -3, false, std::nullopt}),
              R"({"time":"t","event":"level_started","level":-3,"success":false,"score":null})");
}

TEST_F(AnalyticsTest, TextIsEscapedInTheLine) {
    const std::string line =
        Analytics::ToJsonLine({"t", "quote\" and\nnewline", -1, std::nullopt, std::nullopt});
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(line)["event"], "quote\" and\nnewline");
}

}  // namespace
}  // namespace zorvik
