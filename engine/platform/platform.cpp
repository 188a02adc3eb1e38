/*
 * Default behaviour that a backend inherits unless it overrides it: time from the steady clock,
 * waiting by plain sleep, and the save path and language from environment variables. The installed
 * platform is a bare pointer that is not owned here, so whoever installs one clears it before
 * destroying it.
 */
#include "engine/platform/platform.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/core/log.h"
#include "engine/input/input.h"

namespace zorvik {

namespace {
Platform* g_current = nullptr;
}  // namespace

double Platform::Seconds() const {
    using namespace std::chrono;
    // Set on the first call and shared by all platform objects, so the first reading is close to
    // zero.
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

void Platform::SleepFor(double seconds) const {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool Platform::WaitForEvents(double seconds) {
    // Infinity skips the sleep, which would otherwise never end as no event can arrive here.
    if (std::isfinite(seconds)) SleepFor(seconds);
    return false;
}

std::string Platform::DefaultDataDir() const {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/zorvik";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/zorvik";
    return "zorvik-data";
}

std::string Platform::Locale() const {
    // LANG=de_DE.UTF-8 -> "de-DE"; C and POSIX say nothing.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string tag(value);
        tag = tag.substr(0, tag.find_first_of(".@"));
        // A "C" in LC_ALL ends the search, even when LANG names a language.
        if (tag == "C" || tag == "POSIX") return {};
        for (char& c : tag)
            if (c == '_') c = '-';
        return tag;
    }
    return {};
}

bool Platform::OpenUrl(const std::string& url) {
    _openedUrls.push_back(url);
    Log::Info("open url: ", url);
    return false;
}

Platform& Platform::Current() {
    static HeadlessPlatform fallback;
    return g_current ? *g_current : fallback;
}

void Platform::SetCurrent(Platform* platform) {
    g_current = platform;
}

bool HeadlessPlatform::PumpEvents() {
    Input::BeginFrame();
    return !_quit;
}

}  // namespace zorvik
