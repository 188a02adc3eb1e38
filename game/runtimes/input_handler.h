#pragma once
// The first finger on the screen as simple pointer queries (down this frame, held, released this
// frame, where), and how far it dragged during the last frame, in pixels and in inches. The
// state is shared by every reader; one InputHandler in the scene keeps it up to date, early in
// the frame so that the runner reads this frame's drag.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace zorvik {

class Camera;

class InputHandler : public Component {
public:
    // The density a screen that reports none is read at, so that a drag still steers.
    static constexpr float kFallbackDpi = 160.0f;

    static inline float ScreenDPI = kFallbackDpi;
    static inline Vec2 DeltaMousePosition{0, 0};
    static inline Ref<Camera> GameCamera;

    static bool GetMouseButtonDown();
    static bool GetMouseButton();
    static bool GetMouseButtonUp();
    // The first touch's screen position while any of the three above holds, else zero.
    static Vec3 GetMousePosition();
    static Vec2 DeltaMouseInchesPosition();
    static void SetGameCamera(Camera* camera) { GameCamera = camera; }

    // The density the screen reports now.
    float GetScreenDPI() const;

    int ExecutionOrder() const override { return -100; }

protected:
    void Awake() override;
    void Update() override;

private:
    static inline Vec3 _lastMousePosition{0, 0, 0};
    static inline Vec3 _firstMousePosition{0, 0, 0};
    // The finger followed: a new first finger (the old one lifted, another stays down) starts a
    // drag of its own instead of jumping from where the old one was.
    static inline int _fingerId = -1;
};

}  // namespace zorvik
