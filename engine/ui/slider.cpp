/*
 * Maps a value in a range to the anchors of a fill and a handle, and maps pointer positions back
 * to a value. Every change of the value goes through Set, which clamps it, redraws and then
 * notifies.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace zorvik {

void Slider::Start() {
    Selectable::Start();
    UpdateVisuals();
}

int Slider::Axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

float Slider::Clamp(float value) const {
    // Ordering the bounds first lets minValue be the larger one, which std::clamp alone doesn't
    // allow.
    const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    return wholeNumbers ? std::round(value) : value;
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. A swapped range works: 15 between 20 and 10 is -5 /
    // -10, or 0.5.
    if (maxValue == minValue) return 0;
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::Set(float value, bool notify) {
    const float clamped = Clamp(value);
    if (clamped == _value) {
        // Visuals refresh even for an unchanged value, since the range or direction may have
        // changed.
        UpdateVisuals();
        return;
    }
    _value = clamped;
    UpdateVisuals();
    // Raised last, so listeners see the new value and the moved handle.
    if (notify) onValueChanged.Raise(_value);
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const int axis = Axis();
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 min{0, 0}, max{1, 1};
        // At n = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        if (Reversed())
            min[axis] = 1 - n;
        else
            max[axis] = n;
        if (fill->AnchorMin() != min || fill->AnchorMax() != max) fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vec2 min{0, 0}, max{1, 1};
        min[axis] = max[axis] = Reversed() ? 1 - n : n;
        if (handle->AnchorMin() != min || handle->AnchorMax() != max) handle->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(const Vec2& screen) {
    // The handle moves inside its parent; without a handle the fill's parent is the track.
    RectTransform* part = handleRect.Get() ? handleRect.Get() : fillRect.Get();
    RectTransform* track = part ? part->ParentRect() : nullptr;
    if (!track) return;
    const Vec2 local(track->transform.InverseTransformPoint({screen.x, screen.y, 0}));
    const Rect rect = track->GetRect();
    const int axis = Axis();
    if (rect.Size()[axis] <= 0) return;
    // On a track from -100 to 100, a local -50 gives 0.25. Positions beyond the track are clamped
    // by SetNormalizedValue.
    float n = (local[axis] - rect.Min()[axis]) / rect.Size()[axis];
    if (Reversed()) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    // Checked on each drag event, so a slider switched off mid-drag stops following the finger.
    if (IsInteractable()) SetFromPointer(data.position);
}

}  // namespace zorvik
