#pragma once
// Drives the Camera on its own object from the live virtual camera. When another camera becomes
// live it blends position, rotation and field of view over `defaultBlendTime` (game time); a blend
// time of 0 cuts. A switch during a blend starts the new blend from wherever the view is.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"

namespace zorvik {

enum class BlendCurve { Linear, EaseInOut, EaseIn, EaseOut };

class CameraBrain : public Component {
public:
    float defaultBlendTime = 2.0f;
    BlendCurve blendCurve = BlendCurve::EaseInOut;

    // After every other LateUpdate, so the cameras' targets have moved for this frame.
    int ExecutionOrder() const override { return 10000; }

    Camera* OutputCamera() const { return GetComponent<Camera>(); }
    VirtualCamera* ActiveVirtualCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blending; }
    // 0 at the start of the current blend, 1 once it is done (and when none runs).
    float BlendProgress() const;
    // Evaluates the cameras now and moves the output; LateUpdate calls it every frame.
    void ManualUpdate();

    static float Evaluate(BlendCurve curve, float t);

protected:
    void Start() override { ManualUpdate(); }
    void LateUpdate() override { ManualUpdate(); }

private:
    void Apply(const VirtualCamera::State& state);
    VirtualCamera::State Output() const;

    Ref<VirtualCamera> _live;
    VirtualCamera::State _from;
    bool _blending = false;
    float _elapsed = 0;
    float _duration = 0;
    long long _lastFrame = -1;
};

}  // namespace zorvik
