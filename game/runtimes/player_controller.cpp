/*
 * Moves the runner along a chain of splines and sideways with the finger. Start places it on the
 * first spline, the GameplayStarted event sets it going, and each Update steps forward first and
 * then applies the drag. Forward progress lives in _totalTravel, measured along the current
 * spline, and is turned into _percent to sample the road. The sideways part works on local
 * positions of the player and the trackers, apart from the forward movement of the root.
 */
#include "game/runtimes/player_controller.h"

#include <algorithm>

#include "engine/core/frame_demand.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/feedback/camera_controller.h"
#include "game/runtimes/input_handler.h"

namespace zorvik {

namespace {
// How far ahead the runner looks when it is first put on the road.
constexpr double kLookAhead = 0.005;
}  // namespace

void PlayerController::Start() {
    EventManager::GameplayStarted.Subscribe(this, &PlayerController::StartPlayer);
    // StopPlayer has a bool and a float overload, so the cast names the one meant; OnDestroy must
    // name the same one to undo this.
    EventManager::GameplayFinished.Subscribe(
        this, static_cast<void (PlayerController::*)(bool)>(&PlayerController::StopPlayer));
    if (!splineList.empty()) splineComputer = splineList.front();
    _splineIndex = 0;
    _getInput = true;
    _currentSpeed = 0;
    // Needs splineComputer set above; with no spline it returns and the runner stays where it is.
    PositionPlayerInitially(startDistance);
    CameraController* rig = cameraController.Get();
    // A rig set on the runner itself wins over the one of the gameplay controller.
    if (!rig && GameManager::Instance && GameManager::Instance->gameplayController)
        rig = GameManager::Instance->gameplayController->cameraController.Get();
    if (rig && tracker) rig->SetCameraTargets(*tracker);
}

void PlayerController::OnDestroy() {
    EventManager::GameplayStarted.Unsubscribe(this, &PlayerController::StartPlayer);
    EventManager::GameplayFinished.Unsubscribe(
        this, static_cast<void (PlayerController::*)(bool)>(&PlayerController::StopPlayer));
    // The tween's functions hold `this`, so it must not outlive the runner.
    _speedTween.Kill();
    for (Transform* target : {player.Get(), tracker.Get(), tracker2.Get()})
        if (target) tween::Kill(*target);
}

void PlayerController::PositionPlayerInitially(float distance) {
    SplineComputer* spline = splineComputer.Get();
    if (!spline) return;
    _totalTravel = distance;
    _splineLength = spline->CalculateLength(0.0, 1.0);
    _percent = spline->Travel(0.0, distance);
    const Vec3 at = spline->EvaluatePosition(_percent);
    const Vec3 ahead = spline->EvaluatePosition(std::min(_percent + kLookAhead, 1.0));
    for (Transform* target : {&transform, tracker2.Get(), tracker.Get()}) {
        if (!target) continue;
        target->SetPosition(at);
        // At the very end of a spline both points coincide and there is no direction to look in,
        // so the rotation is left as it is.
        if (glm::length(ahead - at) > 1e-6f) target->LookAt(ahead);
    }
    if (Transform* follow = tracker.Get()) {
        const float playerX = player ? player->LocalPosition().x : 0.0f;
        const Vec3 local = follow->LocalPosition();
        follow->SetLocalPosition({playerX * trackerCoef, local.y, local.z});
    }
}

void PlayerController::StartPlayer() {
    isActive = true;
    // A slow-down still under way would go on writing _currentSpeed over the value set here.
    _speedTween.Kill();
    _currentSpeed = moveSpeed;
    _horizontalCurrentSpeed = horizontalSpeed;
}

// Halts at once whatever the outcome passed in, and leaves _currentSpeed untouched. The float
// overload instead eases the speed to zero while the runner stays active.
void PlayerController::StopPlayer(bool) {
    isActive = false;
}

void PlayerController::TweenSpeed(float to, float time) {
    // One tween at a time may write the speed, so a stop followed quickly by a continue starts
    // from the speed reached so far.
    _speedTween.Kill();
    if (time <= 0) {
        _currentSpeed = to;
        return;
    }
    _speedTween = tween::To<float>(
        TweenTarget(gameObject), [this] { return _currentSpeed; },
        [this](float speed) { _currentSpeed = speed; }, to, time);
}

void PlayerController::StopPlayer(float time) {
    TweenSpeed(0.0f, time);
}

void PlayerController::ContinuePlayer(float time) {
    TweenSpeed(moveSpeed, time);
}

void PlayerController::Update() {
    if (_isRoadFinished || !isActive || _currentSpeed == 0) return;
    // The runner moves by itself: the frames must keep coming with no finger on the screen.
    FrameDemand::RequestFrame();
    const float dt = Time::DeltaTime();
    // When the road has just ended, the sideways part is skipped as well.
    if (!StepForward(dt)) return;
    if (_getInput) ReadSidewaysInput();
    MoveSideways(dt);
}

bool PlayerController::StepForward(float deltaTime) {
    SplineComputer* spline = splineComputer.Get();
    if (!spline) return false;
    const float step = _currentSpeed * _speedMultiplier * deltaTime;
    if (_splineLength <= _totalTravel + step) {
        // Carries the rest of the step over to the next spline. With 0.2 left on this one and a
        // step of 0.5, travel becomes -0.2 here and 0.3 once the step is added below, so no
        // distance is lost at the joint.
        _totalTravel = -spline->CalculateLength(_percent, 1.0);
        _percent = 0;
        ++_splineIndex;
        // An unset entry ends the road just as running past the last one does. The flag makes
        // Update return from then on, so the event is raised once.
        if (_splineIndex >= int(splineList.size()) || !splineList[std::size_t(_splineIndex)]) {
            _isRoadFinished = true;
            OnRoadFinished.Raise();
            return false;
        }
        spline = splineList[std::size_t(_splineIndex)].Get();
        splineComputer = spline;
        _splineLength = spline->CalculateLength(0.0, 1.0);
    }
    _totalTravel += step;
    _percent = spline->Travel(0.0, _totalTravel);
    const SplineSample sample = spline->Evaluate(_percent);
    transform.SetPosition(sample.position);
    UpdateRotation(transform, sample);
    return true;
}

void PlayerController::UpdateRotation(Transform& targetTransform,
                                      const SplineSample& splineSample) {
    // Clamped so that a long frame lands on the road's rotation instead of turning past it.
    const float t = Clamp01(Time::DeltaTime() * rotationLerpSpeed);
    targetTransform.SetRotation(glm::slerp(targetTransform.Rotation(), splineSample.rotation, t));
}

void PlayerController::ReadSidewaysInput() {
    // Not scaled by the frame time, because the drag is already the distance covered in one frame.
    // _delta is kept since MoveSideways also turns the body by it.
    _delta = InputHandler::DeltaMouseInchesPosition().x * _horizontalCurrentSpeed;
    _offset = std::clamp(_offset + _delta, clampLimitMin, clampLimitMax);
}

void PlayerController::SetLocalX(Transform* target, float x) const {
    if (!target) return;
    // Height and depth come from the player, so the trackers stay level with it and differ in x
    // alone.
    const Vec3 reference = player ? player->LocalPosition() : target->LocalPosition();
    target->SetLocalPosition({x, reference.y, reference.z});
}

void PlayerController::MoveSideways(float deltaTime) {
    // Closes a share of the gap each frame: with a frame of 0.02 s and a lerp speed of 10 it is a
    // fifth, so from 0 towards 1 the offset goes 0.2, then 0.36.
    _currentOffset += (_offset - _currentOffset) * Clamp01(deltaTime * horizontalMoveLerpSpeed);
    SetLocalX(player.Get(), _currentOffset);
    SetLocalX(tracker2.Get(), _currentOffset);
    SetLocalX(tracker.Get(), _currentOffset * trackerCoef);
    // The drag adds to the body's turn within the clamp, and after it is applied the turn fades
    // towards zero, so the body faces forward again once the finger rests.
    _rotation = std::clamp(_rotation + _delta * lookDirectionMultiplier, lookRotationClamp.x,
                           lookRotationClamp.y);
    if (Transform* body = player.Get()) body->SetLocalEulerAngles({0, _rotation, 0});
    _rotation = Lerp(_rotation, 0.0f, Clamp01(localLookLerp * deltaTime));
}

}  // namespace zorvik
