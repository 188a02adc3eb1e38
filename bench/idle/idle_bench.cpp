// The idle game on a real X display (an Xvfb server of its own): the CPU the menu costs once it
// rests, against the budget of 2 % of one core, and how soon a press on that still screen shows,
// against one frame of the target rate (the baseline, measured on the game's own window).
//
//     ./build/release/bin/idle_bench [--seconds N]
//
// Prints a table of the figures and their budgets; exits 1 when one is over, 2 when it cannot
// run (no Xvfb, no game).

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstring>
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
    Process game(
        {BinaryDir() + "/zorvik", "--data-dir", data.Path(), "--window", "540x960"},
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
    double shownMs = -1;
    while (std::chrono::duration<double>(Clock::now() - pressed).count() < 1.0) {
        if (Patch(display, window, x - size / 2, y - size / 2, size) != before) {
            shownMs = std::chrono::duration<double, std::milli>(Clock::now() - pressed).count();
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    SendButton(display, window, x, y, false);
    XCloseDisplay(display);

    Report report("idle_bench", "the resting menu on Xvfb, 540 x 960");
    report.Add("idle menu CPU, % of one core", 100.0 * cpu / wall, 2.0, "%");
    report.Add("press on the still menu to its first change, in frames of 60 Hz",
               shownMs < 0 ? 1e9 : shownMs / kFramePeriodMs, 1.0, "frames");
    report.Note("press shown after " + FormatNumber(shownMs) + " ms; " + FormatNumber(cpu * 1000) +
                " ms of CPU in " + FormatNumber(wall) + " s");
    return report.Print();
}

}  // namespace
}  // namespace zorvik::bench

int main(int argc, char** argv) {
    return zorvik::bench::Main(argc, argv);
}
