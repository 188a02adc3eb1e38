// One data folder, one running game: a second copy on the same save says so and stops, and the
// first keeps its progress.

#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "tests/e2e/run_zorvik.h"

namespace zorvik::e2e {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Waits until the game has taken the folder: its lock file names it.
bool WaitForLock(const std::string& dataDir, int pid) {
    const std::string holder = "process " + std::to_string(pid);
    for (int i = 0; i < 600; ++i) {
        if (ReadFile(dataDir + "/zorvik.lock").find(holder) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(DataDirTest, ASecondCopyOnTheSameSaveSaysSoAndStops) {
    TempDir data;
    BackgroundZorvik first({"--headless", "--data-dir", data.Path()});
    ASSERT_TRUE(WaitForLock(data.Path(), first.Pid()));

    const RunResult second =
        RunZorvik({"--headless", "--autoplay", "1", "--data-dir", data.Path()});
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_NE(second.err.find("already running (process " + std::to_string(first.Pid()) + ")"),
              std::string::npos)
        << second.err;
    EXPECT_NE(second.err.find(data.Path()), std::string::npos);
    EXPECT_TRUE(second.out.empty()) << "the second copy played: " << second.out;

    // A copy on a folder of its own is not stopped.
    TempDir other;
    EXPECT_EQ(RunZorvik({"--headless", "--autoplay", "1", "--data-dir", other.Path()}).exitCode, 0);

    // However the first copy ends, even killed, it leaves no lock behind.
    EXPECT_EQ(first.Stop(SIGKILL), -1);
    const RunResult after = RunZorvik({"--headless", "--autoplay", "1", "--data-dir", data.Path()});
    EXPECT_EQ(after.exitCode, 0) << after.err;
}

}  // namespace
}  // namespace zorvik::e2e
