#pragma once
// Keeps the whole waiting ship in the menu's view. The start camera keeps its authored direction
// and the point it looks at, and backs off along its view just far enough that the docked ship (its
// hull, cabin and the box on deck) fits the part of the portrait frame that the menu leaves free:
// a long ship must not lose its bow or its stern off the sides. It never comes closer than
// authored.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/render/virtual_camera.h"

namespace zorvik {

class LevelLoader;
class Ship;

class ShipFraming : public Component {
public:
    Ref<VirtualCamera> startCamera;
    Ref<LevelLoader> levelLoader;
    // What the start camera looks at, and the frame's shape.
    Vec3 target{0, 0, 0};
    float designAspect = 1080.0f / 1920.0f;
    // The part of the frame the ship must stay in, as viewport fractions (0..1, y up).
    Vec2 viewMin{0.03f, 0.3f};
    Vec2 viewMax{0.97f, 0.84f};

    // Takes the start camera's current place as the closest it may come.
    void Remember();
    // Frames `ship` as it will lie at the dock now.
    void Frame(const Ship& ship);
    // The authored distance from the target, and the one in use.
    float AuthoredDistance() const { return _authoredDistance; }
    float Distance() const;

protected:
    void Start() override { Remember(); }
    // Before the camera brain moves the output for the frame.
    void LateUpdate() override;

private:
    bool Fits(const std::vector<Vec3>& corners, float distance) const;

    float _authoredDistance = 0;
    Ref<Ship> _framed;
    Int3 _framedSize{-1, -1, -1};
};

}  // namespace zorvik
