/*
 * Moves a hand picture to the pointer each frame and swaps between a raised and a pressed image.
 * Start decides once whether it runs at all; Update then does nothing if it was switched off.
 */
#include "game/ui/hand_controller.h"

#include "engine/input/input.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/core/game_manager.h"

namespace zorvik {

void HandController::Start() {
    ShowPressed(false);
    // Read only here, so setting handActive later has no effect; a missing game manager counts as
    // off.
    if (GameManager::Instance && GameManager::Instance->handActive) return;
    _isActive = false;
    if (normalHand) normalHand->SetEnabled(false);
    if (handDown) handDown->SetEnabled(false);
}

void HandController::Update() {
    if (!_isActive || !parentCanvas) return;
    const RectTransform& frame = parentCanvas->rectTransform();
    Vec2 local;
    // If the point can't be converted, the hand stays where it was.
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(frame, PointerPosition(), local))
        transform.SetPosition(frame.transform.TransformPoint({local.x, local.y, 0}));
    ShowPressed(IsFingerDown());
}

void HandController::ShowPressed(bool pressed) {
    if (normalHand) normalHand->SetEnabled(!pressed);
    if (handDown) handDown->SetEnabled(pressed);
}

bool HandController::IsFingerDown() {
    if (Input::TouchCount() == 0) return false;
    const TouchPhase phase = Input::GetTouch(0).phase;
    // A lifted finger can still be listed for a frame, so the count alone isn't enough.
    return phase != TouchPhase::Ended && phase != TouchPhase::Canceled;
}

// The first finger while one touches the screen, else wherever the mouse is.
Vec2 HandController::PointerPosition() {
    return Input::TouchCount() > 0 ? Input::GetTouch(0).position : Input::MousePosition();
}

}  // namespace zorvik
