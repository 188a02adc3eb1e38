/*
 * Scales positions by the ratio of drawable to window size and flips y, so sizes have to be set
 * before positions mean anything.
 */
#include "engine/platform/pointer_mapper.h"

#include <algorithm>

namespace zorvik {

void PointerMapper::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // At least 1, so that the divisions in FromWindow never meet zero.
    _windowWidth = std::max(windowWidth, 1);
    _windowHeight = std::max(windowHeight, 1);
    _pixelWidth = std::max(pixelWidth, 1);
    _pixelHeight = std::max(pixelHeight, 1);
}

Vec2 PointerMapper::FromWindow(int x, int y) const {
    const float sx = float(_pixelWidth) / float(_windowWidth);
    const float sy = float(_pixelHeight) / float(_windowHeight);
    // With a 540x960 window and 1080x1920 pixels, (0, 0) becomes (1, 1919).
    return {(float(x) + 0.5f) * sx, float(_pixelHeight) - (float(y) + 0.5f) * sy};
}

Vec2 PointerMapper::FromNormalized(float x, float y) const {
    return {x * float(_pixelWidth), (1.0f - y) * float(_pixelHeight)};
}

int PointerMapper::Finger(long long touchFinger) {
    if (auto it = _fingers.find(touchFinger); it != _fingers.end()) return it->second;
    // With 1 and 3 in use, the search stops at 2.
    int number = 1;
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [id, used] : _fingers)
            if (used == number) taken = true;
        if (taken) ++number;
    }
    _fingers[touchFinger] = number;
    return number;
}

}  // namespace zorvik
