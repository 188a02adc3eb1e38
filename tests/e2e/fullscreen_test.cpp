// Full screen on a real X display without a window manager (an Xvfb server of our own): the first
// frames already fill the whole display with the game, its portrait column in the middle and the
// sea at the sides. Skipped, saying why, where no Xvfb is installed.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/e2e/png_probe.h"
#include "tests/e2e/run_zorvik.h"

extern char** environ;

namespace zorvik::e2e {
namespace {

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string rest = path ? path : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::filesystem::path candidate =
            std::filesystem::path(rest.substr(0, colon)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
    }
    return "";
}

// An X server with one screen of the given size, on a display number nobody else holds.
class XServer {
public:
    XServer(const std::string& program, const std::string& screen) {
        for (int number = 150 + int(getpid() % 80); number < 400; ++number) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
            if (std::filesystem::exists(socket) || std::filesystem::exists(lock)) continue;
            _display = ":" + std::to_string(number);
            const std::string args[] = {program, _display,    "-screen", "0",
                                        screen,  "-nolisten", "tcp"};
            char* argv[] = {const_cast<char*>(args[0].c_str()), const_cast<char*>(args[1].c_str()),
                            const_cast<char*>(args[2].c_str()), const_cast<char*>(args[3].c_str()),
                            const_cast<char*>(args[4].c_str()), const_cast<char*>(args[5].c_str()),
                            const_cast<char*>(args[6].c_str()), nullptr};
            if (posix_spawn(&_pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) break;
            for (int wait = 0; wait < 100 && !std::filesystem::exists(socket); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (std::filesystem::exists(socket)) return;
            Stop();
        }
        _display.clear();
    }
    ~XServer() { Stop(); }
    const std::string& Display() const { return _display; }

private:
    void Stop() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
    }

    pid_t _pid = -1;
    std::string _display;
};

TEST(FullscreenTest, WithoutAWindowManagerTheFirstFramesFillTheDisplay) {
    const std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "no Xvfb on this machine (Debian package xvfb)";
    XServer server(xvfb, "1280x720x24");
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    TempDir data;
    const std::string shot = data.Path() + "/fullscreen.png";
    const RunResult run = RunZorvik(
        {"--fullscreen", "--screenshot", shot, "--at", "5", "--seed", "3", "--data-dir",
         data.Path()},
        {{"DISPLAY", server.Display()}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const PngProbe frame(shot);
    ASSERT_TRUE(frame.IsLoaded());
    EXPECT_EQ(frame.Width(), 1280);
    EXPECT_EQ(frame.Height(), 720);
    // The far corners are drawn (the sea), not left black as a surface of the old size leaves them.
    for (const auto& [x, y] : {std::pair{0.97f, 0.1f}, std::pair{0.97f, 0.9f},
                               std::pair{0.03f, 0.1f}, std::pair{0.5f, 0.05f}}) {
        const Rgba c = frame.Mean(x - 0.02f, y - 0.02f, x + 0.02f, y + 0.02f);
        EXPECT_GT(c.r + c.g + c.b, 0.6f) << "black at " << x << ", " << y;
        EXPECT_GT(c.b, c.r) << "not the sea or the sky at " << x << ", " << y;
    }
    // The menu's green play button in the portrait column.
    const int column = 720 * 1080 / 1920;
    const PngProbe middle = frame.Strip((1280 - column) / 2, column);
    const Rgba play = middle.Mean(0.28f, 0.76f, 0.33f, 0.8f);
    EXPECT_GT(play.g, play.r + 0.2f);
    EXPECT_GT(play.g, play.b + 0.2f) << "the green play button";
}

}  // namespace
}  // namespace zorvik::e2e
