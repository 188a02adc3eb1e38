#pragma once
// Moves, turns and scales its own object along authored curves: once, in a loop or back and
// forth, starting at once, whenever the object is enabled, after a delay, or at every gameplay
// start. The idle motions of the menu's and the sea's decorations are made of these.

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "game/util/anim_data.h"

namespace zorvik {

class AutoAnimation : public Component {
public:
    enum class StartTime { Default = 0, OnEnable = 1, OnEnableDelayed = 2, OnGameStarted = 3 };
    enum class AnimationMode { Default = 0, Loop = 1, PingPong = 2, AdditiveLoop = 3 };

    StartTime startTime = StartTime::Default;
    // Start after a random delay of startRange.x to startRange.y real seconds.
    bool randomStart = false;
    Vec2 startRange{0, 0};
    AnimData position;
    AnimData rotation;
    AnimData scale;
    // Curves are offsets from the start pose (true) or absolute values (false).
    bool applyRootMotion = true;
    AnimationMode animationMode = AnimationMode::Default;
    // Cycles per second; PingPong turns its sign at each end.
    float speed = 1;
    // OnEnableDelayed: real seconds before the motion starts, and whether the pose of time 0 is
    // shown meanwhile.
    float startDelay = 0;
    bool startFirstFrame = false;
    bool isEnabled = true;
    // A second speed factor; 0 is read as 1 on the first frame.
    float speedMultiplier = 1;

    // From time 0, enabled, one frame step at once.
    void Play();
    void ResetAnimation() { _time = 0; }
    // Captures the start pose, shows time 0 and enables (after the random delay if there is one).
    void StartAnim();

    float NormalizedTime() const { return _time; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CaptureStartPose();
    void SetEnabled();
    void FrameStep();
    void ApplyPose(float t);
    void MoveCurve(float t);
    void RotateCurve(float t);
    void ScaleCurve(float t);
    Quat CurrentRotation() const;

    float _time = 0;
    Vec3 _startPoint{0, 0, 0};
    Vec3 _startLocalPoint{0, 0, 0};
    Quat _startRotation{1, 0, 0, 0};
    Vec3 _startScale{1, 1, 1};
    Transform* _transform = nullptr;
    bool _subscribed = false;
};

}  // namespace zorvik
