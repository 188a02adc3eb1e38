#pragma once
// Turns window positions into the game's screen points and the platform's finger ids into small
// touch numbers. Window positions are in screen points from the top left; the game's screen points
// are drawable pixels from the bottom left, which differ on high-density displays.

#include <unordered_map>

#include "engine/math/math.h"

namespace zorvik {

class PointerMapper {
public:
    // The window's size in points and its drawable size in pixels.
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    // A mouse position: the middle of the pixel under it.
    Vec2 FromWindow(int x, int y) const;
    // A touch position given as 0..1 of the window, from the top left.
    Vec2 FromNormalized(float x, float y) const;

    // Finger 0 is the mouse; each finger down takes the lowest free number from 1 and keeps it
    // until it is lifted.
    int Finger(long long touchFinger);
    void Lift(long long touchFinger) { _fingers.erase(touchFinger); }
    int FingersDown() const { return int(_fingers.size()); }

private:
    int _windowWidth = 1, _windowHeight = 1, _pixelWidth = 1, _pixelHeight = 1;
    std::unordered_map<long long, int> _fingers;
};

}  // namespace zorvik
