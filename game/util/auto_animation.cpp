/*
 * Moves, turns and scales an object along authored curves over a normalised time. The start mode
 * decides whether Start, OnEnable or the gameplay event sets it going; from then on Update calls
 * FrameStep, which handles the end of a cycle, applies the pose and advances `_time`. With root
 * motion the curves are relative to the captured start pose, otherwise they are the pose itself.
 */
#include "game/util/auto_animation.h"

#include <cmath>

#include "engine/core/frame_demand.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "game/core/event_manager.h"

namespace zorvik {

namespace {

// Which axes a channel writes when its curves are absolute values.
Vec3 Keep(const AnimData& channel, const Vec3& value, const Vec3& current) {
    // An axis that is not driven gets its current value back, so writing the whole vector does not
    // disturb it. With only Y driven, x and z stay as they are.
    const bool all = channel.EnabledAll();
    return {all || channel.enabledX ? value.x : current.x,
            all || channel.enabledY ? value.y : current.y,
            all || channel.enabledZ ? value.z : current.z};
}

}  // namespace

void AutoAnimation::Awake() {
    _transform = &transform;
    position.Init();
    rotation.Init();
    scale.Init();
    // Every other start mode waits for its own trigger, so FrameStep must do nothing until then.
    if (startTime != StartTime::Default) isEnabled = false;
}

void AutoAnimation::Start() {
    if (startTime == StartTime::OnGameStarted) {
        isEnabled = false;
        EventManager::GameplayStarted.Subscribe(this, &AutoAnimation::StartAnim);
        _subscribed = true;
    }
    // A multiplier of 0 would freeze `_time`, so it counts as 1.
    if (speedMultiplier == 0) speedMultiplier = 1;
    _startRotation = CurrentRotation();
    if (startTime == StartTime::Default) StartAnim();
}

void AutoAnimation::OnEnable() {
    if (startTime == StartTime::OnEnable) {
        _time = 0;
        StartAnim();
    } else if (startTime == StartTime::OnEnableDelayed) {
        // The pose is captured before the delay, not after it, so movement during the wait does
        // not shift the start point.
        CaptureStartPose();
        if (startFirstFrame) ApplyPose(0);
        tween::DelayedCall(
            startDelay,
            [this] {
                _time = 0;
                SetEnabled();
            },
            /*unscaled=*/true)
            .SetTarget(*this);
    }
}

void AutoAnimation::OnDestroy() {
    if (_subscribed) EventManager::GameplayStarted.Unsubscribe(this, &AutoAnimation::StartAnim);
}

void AutoAnimation::Update() {
    const bool endless =
        animationMode == AnimationMode::Loop || animationMode == AnimationMode::PingPong;
    // Endless motion is decoration: it holds still while the game rests, and keeps the frames
    // coming only as decoration does.
    if (endless && Time::IsResting()) return;
    if (isEnabled) {
        if (endless)
            FrameDemand::RequestAmbientFrame();
        else
            FrameDemand::RequestFrame();
    }
    FrameStep();
}

// Restarts at once, without a random delay and without capturing the start pose again: root motion
// continues from the pose captured earlier.
void AutoAnimation::Play() {
    _time = 0;
    isEnabled = true;
    FrameStep();
}

// Shows the pose of time 0 but leaves `_time` alone, so a caller that wants a restart resets it
// first, as OnEnable does.
void AutoAnimation::StartAnim() {
    CaptureStartPose();
    ApplyPose(0);
    SetEnabled();
}

void AutoAnimation::CaptureStartPose() {
    // Both world and local positions are kept because `position.local` decides in MoveCurve which
    // one is the base.
    _startPoint = _transform->Position();
    _startLocalPoint = _transform->LocalPosition();
    _startScale = _transform->LocalScale();
}

void AutoAnimation::SetEnabled() {
    if (!randomStart) {
        isEnabled = true;
        return;
    }
    // With randomStart the pose of time 0 may already be showing while the motion waits, which
    // keeps copies of one decoration out of step.
    tween::DelayedCall(
        Random::Range(startRange.x, startRange.y), [this] { isEnabled = true; },
        /*unscaled=*/true)
        .SetTarget(*this);
}

void AutoAnimation::FrameStep() {
    if (!isEnabled) return;
    switch (animationMode) {
        case AnimationMode::PingPong:
            if (_time > 1) {
                // The overshoot is dropped and the direction turns: at 1.03 with speed 0.5, time
                // becomes 1 and speed -0.5. The sign of `speed` is thus running state, not just a
                // setting.
                _time = 1;
                speed = -speed;
            } else if (_time < 0) {
                _time = 0;
                speed = -speed;
            }
            break;
        case AnimationMode::Loop:
            // Keeps the overshoot, so the cycle length stays even at any frame rate: 1.03 goes on
            // from 0.03.
            if (_time > 1) _time = std::fmod(_time, 1.0f);
            break;
        case AnimationMode::Default:
        case AnimationMode::AdditiveLoop:
            // One cycle: end on its last pose and stop.
            if (_time > 1) {
                ApplyPose(1);
                isEnabled = false;
            }
            break;
    }
    // The pose comes before the advance, so the first frame shows the starting time and an
    // overshoot is dealt with on the next frame.
    ApplyPose(_time);
    // With a multiplier of 1, a speed of 0.5 takes two seconds for one cycle.
    _time += Time::DeltaTime() * speed * speedMultiplier;
}

void AutoAnimation::ApplyPose(float t) {
    MoveCurve(t);
    RotateCurve(t);
    ScaleCurve(t);
}

// With root motion a curve value of 0.2 on a start height of 3 gives 3.2; without it the height
// becomes 0.2.
void AutoAnimation::MoveCurve(float t) {
    if (position.DrivesNothing()) return;
    const Vec3 v = position.Value(t);
    if (applyRootMotion) {
        if (position.local)
            _transform->SetLocalPosition(_startLocalPoint + v);
        else
            _transform->SetPosition(_startPoint + v);
    } else if (position.local) {
        _transform->SetLocalPosition(Keep(position, v, _transform->LocalPosition()));
    } else {
        _transform->SetPosition(Keep(position, v, _transform->Position()));
    }
}

void AutoAnimation::RotateCurve(float t) {
    if (rotation.DrivesNothing()) return;
    const Vec3 v = rotation.Value(t);
    Quat result;
    if (applyRootMotion) {
        // Quaternion products depend on their order, so swapping the factors would turn the object
        // about different axes.
        result = Euler(v) * _startRotation;
    } else {
        // Goes through Euler angles so that single axes can be replaced while the others keep
        // their present angle.
        result = Euler(Keep(rotation, v, ToEuler(CurrentRotation())));
    }
    if (rotation.local)
        _transform->SetLocalRotation(result);
    else
        _transform->SetRotation(result);
}

// With root motion the curve is a factor: 1.2 on a start scale of 2 gives 2.4. Without it the
// scale becomes 1.2.
void AutoAnimation::ScaleCurve(float t) {
    if (scale.DrivesNothing()) return;
    const Vec3 v = scale.Value(t);
    // With root motion an axis the channel does not drive reads 0 and flattens the object; the
    // decorations drive every axis they scale.
    _transform->SetLocalScale(applyRootMotion ? v * _startScale
                                              : Keep(scale, v, _transform->LocalScale()));
}

// Reads in the same space that RotateCurve writes in; mixing the two would add the parent's
// rotation to the result.
Quat AutoAnimation::CurrentRotation() const {
    return rotation.local ? _transform->LocalRotation() : _transform->Rotation();
}

}  // namespace zorvik
