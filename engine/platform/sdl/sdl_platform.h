#pragma once
// The desktop platform: one SDL2 window with a GLES 3.0 context, its events turned into Input
// (mouse and fingers as one list of touches, keys, typed text) and Screen (drawable pixels and
// density), game controllers for rumble, the browser and the locale. F11 toggles full screen; on
// X11 full screen is a borderless window over the whole display, which needs no window manager.
// Under SDL_VIDEODRIVER=offscreen it gives a real context with no display (tests, screenshots).

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/math.h"
#include "engine/platform/platform.h"
#include "engine/platform/pointer_mapper.h"
#include "engine/platform/sdl/url_opener.h"

struct SDL_Window;
union SDL_Event;

namespace zorvik {

class SdlSubsystem;

class SdlPlatform : public Platform {
public:
    struct Options {
        std::string title = "Zorvik";
        int width = 540;  // window size in screen points
        int height = 960;
        bool resizable = true;
        bool hidden = false;
        bool fullscreen = false;
    };

    SdlPlatform();
    ~SdlPlatform() override;

    // Opens the window and makes its context current; false with SDL's reason otherwise.
    bool Open(const Options& options, std::string* error = nullptr);
    bool IsOpen() const { return _context != nullptr; }

    std::string Name() const override { return "sdl"; }
    bool PumpEvents() override;
    // An event wait of SDL's (the window system's socket), not a sleep: a press wakes it at once.
    bool WaitForEvents(double seconds) override;
    bool HasPendingEvents() override;
    void Present() override;
    // Waits until the GL driver has drawn everything asked of it: a presented frame on a display
    // that shows it only once it is drawn, whatever the driver.
    void WaitUntilDrawn();
    bool IsInteractive() const override { return _interactive; }
    std::string Locale() const override;
    bool OpenUrl(const std::string& url) override;
    std::vector<std::string> TakeFailedUrls() override { return _urlOpener.TakeFailures(); }

    // Covers the whole display, or returns to the window as it was before.
    void SetFullscreen(bool fullscreen);
    void SetTitle(const std::string& title);
    // Resizes the window (in screen points) and updates Screen.
    void SetWindowSize(int width, int height);
    bool IsFullscreen() const { return _fullscreen; }
    // Rumbles every attached game controller; false when none can.
    bool Rumble(float lowFrequency, float highFrequency, int milliseconds);
    int ControllerCount() const { return int(_controllers.size()); }
    // Seen by every event before it is turned into Input (the developer overlay).
    void SetEventHook(std::function<void(const SDL_Event&)> hook) { _eventHook = std::move(hook); }
    SDL_Window* Window() const { return _window; }

private:
    void HandleEvent(const SDL_Event& event, bool& quit);
    void RefreshScreen();
    void OpenControllers();
    // Full screen by placing a borderless window over the display: SDL's own full screen on X11
    // waits for a window manager, and without one the surface keeps its old size while SDL reports
    // the display's.
    bool SetBorderlessFullscreen(bool fullscreen);

    std::unique_ptr<SdlSubsystem> _video;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _interactive = true;
    bool _fullscreen = false;
    struct {
        int x = 0, y = 0, width = 0, height = 0;
    } _windowed;  // where the window was before it covered the display
    PointerMapper _pointers;
    std::vector<void*> _controllers;
    std::function<void(const SDL_Event&)> _eventHook;
    UrlOpener _urlOpener;
};

}  // namespace zorvik
