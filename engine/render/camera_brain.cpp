/*
 * Follows the live virtual camera and writes its state to this object's transform and Camera.
 * ManualUpdate notices a change of live camera, saves the present view as the start of a blend,
 * and on later frames mixes it towards the new camera's current state, which may itself be moving.
 */
#include "engine/render/camera_brain.h"

#include <algorithm>

#include "engine/core/time.h"

namespace zorvik {

float CameraBrain::Evaluate(BlendCurve curve, float t) {
    t = Clamp01(t);
    switch (curve) {
        case BlendCurve::Linear:
            return t;
        case BlendCurve::EaseIn:
            return t * t;
        case BlendCurve::EaseOut:
            return 1 - (1 - t) * (1 - t);
        case BlendCurve::EaseInOut:
            break;
    }
    // EaseInOut lands here: t = 0.25 gives 0.156, against 0.063 for EaseIn and 0.438 for EaseOut.
    return t * t * (3 - 2 * t);
}

float CameraBrain::BlendProgress() const {
    if (!_blending || _duration <= 0) return 1.0f;
    return Clamp01(_elapsed / _duration);
}

VirtualCamera::State CameraBrain::Output() const {
    const Camera* camera = OutputCamera();
    VirtualCamera::State state{transform.Position(), transform.Rotation(), {}};
    if (camera) state.lens = {camera->fieldOfView, camera->nearClip, camera->farClip};
    return state;
}

void CameraBrain::Apply(const VirtualCamera::State& state) {
    transform.SetPositionAndRotation(state.position, state.rotation);
    if (Camera* camera = OutputCamera()) {
        camera->fieldOfView = state.lens.fieldOfView;
        camera->nearClip = state.lens.nearClipPlane;
        camera->farClip = state.lens.farClipPlane;
    }
}

void CameraBrain::ManualUpdate() {
    // Start and the first LateUpdate fall in one frame; time moves only once per frame.
    const bool newFrame = Time::FrameCount() != _lastFrame;
    _lastFrame = Time::FrameCount();
    VirtualCamera* live = VirtualCamera::Live();
    if (live != _live.Get()) {
        // The first camera ever taken has nothing to blend from, so it cuts.
        const bool hadCamera = _live.Get() != nullptr || _blending;
        // Must come before Apply: this reads the view as last shown, including a half-finished
        // mix.
        _from = Output();
        _blending = hadCamera && live && defaultBlendTime > 0;
        _elapsed = 0;
        _duration = defaultBlendTime;
        _live = live;
    } else if (_blending && newFrame) {
        _elapsed += Time::DeltaTime();
    }
    if (!live) return;
    const VirtualCamera::State to = live->CurrentState();
    // A running blend has a positive duration, so the division below cannot be by zero.
    if (!_blending || _elapsed >= _duration) {
        _blending = false;
        Apply(to);
        return;
    }
    const float w = Evaluate(blendCurve, _elapsed / _duration);
    // Starting from the target means the clip planes switch at once; position, rotation and field
    // of view are the mixed parts.
    VirtualCamera::State mixed = to;
    mixed.position = Lerp(_from.position, to.position, w);
    mixed.rotation = glm::slerp(_from.rotation, to.rotation, w);
    mixed.lens.fieldOfView = Lerp(_from.lens.fieldOfView, to.lens.fieldOfView, w);
    Apply(mixed);
}

}  // namespace zorvik
