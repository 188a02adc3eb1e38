#pragma once
// The runner of a road level: once gameplay starts it moves along the road's splines at its
// speed, slides sideways within its limits as the finger drags, leans into the drag, and stops at
// the end of the road or when gameplay finishes.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/spline_computer.h"
#include "engine/tween/tween.h"

namespace zorvik {

class CameraController;

class PlayerController : public Component {
public:
    bool isActive = false;
    Ref<SplineComputer> splineComputer;
    std::vector<Ref<SplineComputer>> splineList;
    // The visible runner (slid sideways and leant), the camera's target and a second follower.
    Ref<Transform> player;
    Ref<Transform> tracker;
    Ref<Transform> tracker2;
    // The camera rig that follows `tracker`; the game's own when none is set.
    Ref<CameraController> cameraController;

    float startDistance = 3;
    float clampLimitMin = -3;
    float clampLimitMax = 3;
    float trackerCoef = 0.5f;
    float moveSpeed = 4;
    float horizontalSpeed = 3;
    float horizontalMoveLerpSpeed = 8;
    float rotationLerpSpeed = 5;
    Vec2 lookRotationClamp{-30, 30};
    float lookDirectionMultiplier = 16;
    float localLookLerp = 4;

    // Raised once, in the frame the runner reaches the end of its last spline.
    Event<> OnRoadFinished;

    void StartPlayer();
    void StopPlayer(bool success);
    // The speed to 0 over `time` seconds (at once for 0); the runner holds its place meanwhile.
    void StopPlayer(float time);
    // The speed back to moveSpeed over `time` seconds.
    void ContinuePlayer(float time);
    void SetSpline(SplineComputer* spline) { splineComputer = spline; }
    void SetSplineList(std::vector<Ref<SplineComputer>> list) { splineList = std::move(list); }
    void UpdateRotation(Transform& targetTransform, const SplineSample& splineSample);

    bool IsRoadFinished() const { return _isRoadFinished; }
    float CurrentSpeed() const { return _currentSpeed; }
    float Offset() const { return _offset; }
    float CurrentOffset() const { return _currentOffset; }
    float Rotation() const { return _rotation; }
    int SplineIndex() const { return _splineIndex; }
    float TotalTravel() const { return _totalTravel; }
    double Percent() const { return _percent; }
    void SetSpeedMultiplier(float multiplier) { _speedMultiplier = multiplier; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PositionPlayerInitially(float distance);
    // False once the road has run out.
    bool StepForward(float deltaTime);
    void ReadSidewaysInput();
    void MoveSideways(float deltaTime);
    void SetLocalX(Transform* target, float x) const;
    void TweenSpeed(float to, float time);

    bool _getInput = false;
    bool _isRoadFinished = false;
    double _percent = 0;
    float _speedMultiplier = 1;
    float _rotation = 0;
    float _currentSpeed = 0;
    float _horizontalCurrentSpeed = 0;
    float _totalTravel = 0;
    float _delta = 0;
    float _offset = 0;
    float _currentOffset = 0;
    int _splineIndex = 0;
    float _splineLength = 0;
    Tween _speedTween;
};

}  // namespace zorvik
