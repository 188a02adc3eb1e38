#pragma once
// What the game needs from the machine it runs on. The headless backend serves tests and tools;
// the SDL backend (platform/sdl) is the desktop game; a web backend comes later.

#include <memory>
#include <string>
#include <vector>

namespace zorvik {

class Platform {
public:
    virtual ~Platform() = default;

    virtual std::string Name() const = 0;
    // Reads the machine's events into Input and Screen. False once the user asked to quit.
    virtual bool PumpEvents() = 0;
    // Shows the frame the renderer drew (nothing headless).
    virtual void Present() {}
    // True when frames are drawn for a person to see (pacing and idle throttling apply).
    virtual bool IsInteractive() const { return false; }

    // Monotonic seconds since an arbitrary start.
    virtual double Seconds() const;
    virtual void SleepFor(double seconds) const;
    // Blocks until the machine has an event for the game or `seconds` have passed (infinity: an
    // event only), without taking the event. True when one waits. Without an event source of its
    // own (headless), it sleeps.
    virtual bool WaitForEvents(double seconds);
    // Whether an event waits for PumpEvents, without blocking.
    virtual bool HasPendingEvents() { return false; }

    // Where saves live when no --data-dir is given: the user data directory of the game.
    virtual std::string DefaultDataDir() const;
    // The device language as a BCP 47 tag ("en-US"), or empty when unknown.
    virtual std::string Locale() const;
    // Opens a web page in the system browser; false when that is not possible.
    virtual bool OpenUrl(const std::string& url);
    // Pages handed to the browser that it has since failed to open, each reported once.
    virtual std::vector<std::string> TakeFailedUrls() { return {}; }
    virtual bool IsNetworkReachable() const { return true; }
    // The device's own mute switch (phones); the desktop is never muted.
    virtual bool IsDeviceMuted() const { return false; }

    // Every URL asked for so far (tests read it on the headless backend).
    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }

    static Platform& Current();
    static void SetCurrent(Platform* platform);

protected:
    std::vector<std::string> _openedUrls;
};

// Runs without a window, a sound device or a clock of its own: the loop is stepped as fast as the
// machine goes, and tests drive input directly.
class HeadlessPlatform : public Platform {
public:
    std::string Name() const override { return "headless"; }
    bool PumpEvents() override;
    void RequestQuit() { _quit = true; }

private:
    bool _quit = false;
};

}  // namespace zorvik
