// A dialog run in a child process: its answer comes back, and a wait given up (a quit signal)
// ends the child and everything it started, at once.

#include "engine/platform/sdl/dialog_process.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace zorvik {
namespace {

// Whether the process still runs (a zombie waiting for its parent counts as ended).
bool IsRunning(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

TEST(DialogProcessTest, TheChildsAnswerComesBack) {
    for (const int answer : {0, 3}) {
        const DialogProcess run =
            DialogProcess::Run([answer] { return answer; }, [] { return false; });
        EXPECT_EQ(run.end, DialogProcess::End::Exited);
        EXPECT_EQ(run.status, answer);
    }
}

TEST(DialogProcessTest, GivingUpEndsTheChildAndWhatItStarted) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    // The child starts a process of its own, as the desktop's dialog may, and both wait forever.
    const auto work = [&] {
        const pid_t helper = fork();
        if (helper == 0)
            for (;;) pause();
        (void)!write(pipeFds[1], &helper, sizeof helper);
        for (;;) pause();
        return 0;
    };
    pid_t helper = 0;
    const auto giveUp = [&] { return read(pipeFds[0], &helper, sizeof helper) == sizeof helper; };
    const DialogProcess run = DialogProcess::Run(work, giveUp);
    EXPECT_EQ(run.end, DialogProcess::End::Stopped);
    ASSERT_GT(helper, 0);
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i) {
        gone = !IsRunning(helper);
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(gone) << "the process the child started lives on";
    close(pipeFds[0]);
    close(pipeFds[1]);
}

}  // namespace
}  // namespace zorvik
