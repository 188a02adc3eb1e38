#pragma once
// The browser platform: the page's canvas (#canvas) with a WebGL 2 context, its mouse, touch and
// keyboard events turned into Input, its CSS size times the device pixel ratio as Screen, the
// page's visibility, and the browser's language, links and network state.
//
// Browser events arrive between frames; they are kept and handed to Input at the start of the
// next frame, so a tap is seen by exactly one frame.

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/math/math.h"
#include "engine/platform/platform.h"
#include "engine/platform/pointer_mapper.h"

namespace zorvik {

class WebPlatform : public Platform {
public:
    // The drawable is at most this many pixels per CSS pixel: a phone's 3x costs fill rate that a
    // casual game's art does not need.
    static constexpr double kMaxPixelRatio = 2.0;

    WebPlatform() = default;
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // Makes the canvas's WebGL 2 context current and listens to the page; false with the reason.
    bool Open(std::string* error = nullptr);

    std::string Name() const override { return "web"; }
    bool PumpEvents() override;
    bool HasPendingEvents() override { return !_pending.empty(); }
    bool IsInteractive() const override { return true; }
    std::string DefaultDataDir() const override { return "/data"; }
    std::string Locale() const override;
    bool OpenUrl(const std::string& url) override;
    bool IsNetworkReachable() const override;

    // The tab is in the background (another tab, a locked phone, a minimised window).
    bool IsHidden() const { return _hidden; }

    // What the page's callbacks keep until the next frame.
    struct PendingEvent {
        enum class Kind { Down, Move, Up, Cancel, KeyDown, KeyUp, Text, Scroll } kind;
        int finger = 0;
        Vec2 position{0, 0};
        Key key = Key::Unknown;
        std::string text;
        float scroll = 0;
    };
    void Queue(PendingEvent event) { _pending.push_back(std::move(event)); }
    PointerMapper& Pointers() { return _pointers; }
    void SetHidden(bool hidden) { _hidden = hidden; }

    // The game's key for a DOM KeyboardEvent.key value ("Escape", "ArrowLeft", "a").
    static Key KeyFromDom(const std::string& key);

private:
    void RefreshScreen();

    unsigned long _context = 0;
    bool _hidden = false;
    double _cssWidth = 0, _cssHeight = 0, _pixelRatio = 0;
    PointerMapper _pointers;
    std::vector<PendingEvent> _pending;
};

}  // namespace zorvik
