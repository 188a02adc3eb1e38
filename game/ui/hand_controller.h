#pragma once
// A pointing hand drawn over everything that follows the finger, pressing down while it touches
// the screen. Used for recorded play-throughs; it shows only when the game manager's handActive
// switch is on, and once off it stays off.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace zorvik {

class HandController : public Component {
public:
    // Shown while no finger is down.
    Ref<Image> normalHand;
    // Shown while a finger is down.
    Ref<Image> handDown;
    // The hand moves in this canvas's rectangle.
    Ref<Canvas> parentCanvas;

    bool IsFollowing() const { return _isActive; }

protected:
    void Start() override;
    void Update() override;

private:
    static bool IsFingerDown();
    static Vec2 PointerPosition();
    void ShowPressed(bool pressed);

    bool _isActive = true;
};

}  // namespace zorvik
