#pragma once
// The size of the drawable surface in pixels and its density, as the platform reports them.
// Screen points are pixels with (0, 0) at the bottom left, y up.

#include "engine/math/math.h"

namespace zorvik {

struct SafeArea {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, bottom-left origin
};

class Screen {
public:
    static int Width() { return _width; }
    static int Height() { return _height; }
    static Vec2 Size() { return {float(_width), float(_height)}; }
    static float Dpi() { return _dpi; }
    // The part of the screen free of notches and rounded corners (the whole screen on desktop).
    static SafeArea Safe() { return _hasSafe ? _safe : SafeArea{0, 0, float(_width), float(_height)}; }

    static void Set(int width, int height, float dpi = 160.0f);
    static void SetSafeArea(const SafeArea& area);

private:
    static inline int _width = 1080;
    static inline int _height = 1920;
    static inline float _dpi = 160.0f;
    static inline bool _hasSafe = false;
    static inline SafeArea _safe{};
};

inline void Screen::Set(int width, int height, float dpi) {
    _width = width > 0 ? width : 1;
    _height = height > 0 ? height : 1;
    _dpi = dpi > 0 ? dpi : 160.0f;
}

inline void Screen::SetSafeArea(const SafeArea& area) {
    _safe = area;
    _hasSafe = true;
}

}  // namespace zorvik
