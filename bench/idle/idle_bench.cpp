// The idle game on a real X display (an Xvfb server of its own): the CPU the menu costs once it
// rests, against the budget of 2 % of one core, and whether a press on that still screen shows in
// the first frame drawn after it. The game's frame log (--frame-log) says when each drawn frame
// began and was presented, on the steady clock this program reads too, so the frames between the
// press and its change on screen are counted, not guessed from the software renderer's speed.
//
//     ./build/release/bin/idle_bench [--seconds N]
//
// Prints a table of the figures and their budgets; exits 1 when one is over, 2 when it cannot
// run (no Xvfb, no game).

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/processes.h"
#include "bench/common/report.h"

namespace zorvik::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFramePeriodMs = 1000.0 / 60.0;
constexpr double kRestSeconds = 16;  // the menu is up and its decoration has come to rest

double SteadySeconds(Clock::time_point at) {
    return std::chrono::duration<double>(at.time_since_epoch()).count();
}

struct DrawnFrame {
    double began = 0;
    double presented = 0;
};

std::vector<DrawnFrame> ReadFrameLog(const std::string& path) {
    std::vector<DrawnFrame> frames;
    std::ifstream in(path);
    DrawnFrame frame;
    while (in >> frame.began >> frame.presented) frames.push_back(frame);
    return frames;
}

Window FindWindow(Display* display, Window at, const char* title) {
    char* name = nullptr;
    if (XFetchName(display, at, &name) && name) {
        const bool found = std::strcmp(name, title) == 0;
        XFree(name);
        if (found) return at;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, at, &root, &parent, &children, &count)) return 0;
    Window result = 0;
    for (unsigned i = 0; i < count && !result; ++i)
        result = FindWindow(display, children[i], title);
    if (children) XFree(children);
    return result;
}

// The pixels of a small square of the window, to see when they change.
std::vector<unsigned long> Patch(Display* display, Window window, int x, int y, int size) {
    std::vector<unsigned long> pixels;
    XImage* image =
        XGetImage(display, window, x, y, unsigned(size), unsigned(size), AllPlanes, ZPixmap);
    if (!image) return pixels;
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i) pixels.push_back(XGetPixel(image, i, j));
    XDestroyImage(image);
    return pixels;
}

void SendButton(Display* display, Window window, int x, int y, bool down) {
    XEvent event{};
    event.xbutton.type = down ? ButtonPress : ButtonRelease;
    event.xbutton.display = display;
    event.xbutton.window = window;
    event.xbutton.root = DefaultRootWindow(display);
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.button = Button1;
    event.xbutton.same_screen = True;
    event.xbutton.state = down ? 0 : Button1Mask;
    XSendEvent(display, window, True, down ? ButtonPressMask : ButtonReleaseMask, &event);
    XFlush(display);
}

int Main(int argc, char** argv) {
    double measureSeconds = 10;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0) measureSeconds = std::atof(argv[i + 1]);
    XServer server("1280x1024x24");
    if (server.Display().empty()) {
        std::fputs("idle_bench: no Xvfb here (Debian package xvfb)\n", stderr);
        return 2;
    }
    TempDir data("zorvik-idle");
    const std::string frameLog = data.Path() + "/frames.txt";
    Process game(
        {BinaryDir() + "/zorvik", "--data-dir", data.Path(), "--window", "540x960", "--frame-log",
         frameLog},
        {{"DISPLAY", server.Display()}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}});
    Display* display = XOpenDisplay(server.Display().c_str());
    if (!display || !game.IsRunning()) {
        std::fputs("idle_bench: the game or the display did not start\n", stderr);
        return 2;
    }
    Window window = 0;
    for (int i = 0; i < 200 && !window; ++i) {
        window = FindWindow(display, DefaultRootWindow(display), "Zorvik");
        if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!window) {
        std::fputs("idle_bench: the game's window did not appear\n", stderr);
        return 2;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(kRestSeconds));
    const double cpu0 = game.CpuSeconds();
    const auto wall0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(measureSeconds));
    const double cpu = game.CpuSeconds() - cpu0;
    const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();

    // A press on the settings button of the resting menu, and the first change it makes there.
    const int x = 490, y = 145, size = 24;
    const std::vector<unsigned long> before =
        Patch(display, window, x - size / 2, y - size / 2, size);
    const auto pressed = Clock::now();
    SendButton(display, window, x, y, true);
    double shownAt = -1;
    while (Clock::now() - pressed < std::chrono::seconds(1)) {
        if (Patch(display, window, x - size / 2, y - size / 2, size) != before) {
            shownAt = SteadySeconds(Clock::now());
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    SendButton(display, window, x, y, false);
    XCloseDisplay(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the log has the frames
    const std::vector<DrawnFrame> frames = ReadFrameLog(frameLog);

    // The frames presented after the press up to the moment its change was seen: the first of
    // them is the one the press should be in.
    const double pressedAt = SteadySeconds(pressed);
    int framesToShow = 0;
    const DrawnFrame* first = nullptr;
    for (const DrawnFrame& frame : frames) {
        if (frame.presented <= pressedAt || shownAt < 0 || frame.presented > shownAt) continue;
        if (!first) first = &frame;
        ++framesToShow;
    }
    // How long one drawn frame of the menu takes on this renderer, for the note.
    std::vector<double> durations;
    for (const DrawnFrame& frame : frames) durations.push_back(frame.presented - frame.began);
    std::sort(durations.begin(), durations.end());
    const double medianFrameMs = durations.empty() ? 0 : 1000 * durations[durations.size() / 2];

    Report report("idle_bench", "the resting menu on Xvfb, 540 x 960");
    report.Add("idle menu CPU, % of one core", 100.0 * cpu / wall, 2.0, "%");
    report.Add("frames drawn from a press on the still menu to its change on screen",
               first ? double(framesToShow) : 1e9, 1.0, "frames");
    report.Add("from the press to the start of the frame that shows it, in frames of 60 Hz",
               first ? std::max(0.0, first->began - pressedAt) * 1000 / kFramePeriodMs : 1e9, 1.0,
               "frames");
    if (first)
        report.Note("the press began its frame " +
                    FormatNumber(std::max(0.0, first->began - pressedAt) * 1000) +
                    " ms after it was sent; that frame took " +
                    FormatNumber((first->presented - first->began) * 1000) +
                    " ms to draw and present (the menu's median drawn frame: " +
                    FormatNumber(medianFrameMs) + " ms) and was seen on screen " +
                    FormatNumber((shownAt - pressedAt) * 1000) + " ms after the press");
    else
        report.Note(shownAt < 0 ? "the press changed nothing on screen within a second"
                                : "no drawn frame was logged between the press and its change");
    report.Note(FormatNumber(cpu * 1000) + " ms of CPU in " + FormatNumber(wall) + " s");
    return report.Print();
}

}  // namespace
}  // namespace zorvik::bench

int main(int argc, char** argv) {
    return zorvik::bench::Main(argc, argv);
}
