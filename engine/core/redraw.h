#pragma once
// Whether a frame is drawn. By default every frame is (tests, screenshots, tools). The interactive
// frame loop switches to drawing only on change: the drawing systems work out in
// FramePhase::PrepareRender what they would draw and call Request when it differs from what they
// drew last; then the Render phase draws, and the platform presents, only if one of them did.

namespace zorvik {

class Redraw {
public:
    static void SetOnlyOnChange(bool onlyOnChange) { _onlyOnChange = onlyOnChange; }
    static bool IsOnlyOnChange() { return _onlyOnChange; }

    // The picture differs from the one on screen, or the screen lost it (the window was
    // uncovered). Holds until a frame draws.
    static void Request() { _requested = true; }
    // The next frame draws nothing whatever changed (the frame loop's catch-up steps).
    static void HoldNextFrame() { _held = true; }

    // From FramePhase::Render on: whether this frame draws.
    static bool ThisFrame() { return _drawing; }

    // The scene decides between PrepareRender and Render.
    static void Decide();
    // A fresh start for a new scene; the mode stays.
    static void Reset();

private:
    static inline bool _onlyOnChange = false;
    static inline bool _requested = true;
    static inline bool _held = false;
    static inline bool _drawing = true;
};

}  // namespace zorvik
