#pragma once
// A value between a minimum and a maximum, shown by a fill rectangle that grows with it and a
// handle that sits at it; a finger sets it by pressing or dragging along the slider. A slider that
// is not interactable is a plain progress bar.

#include "engine/core/event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace zorvik {

class Slider : public Selectable, public DragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float Value() const { return _value; }
    // Clamped to the range (and rounded for whole numbers); listeners hear it only if it changed.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    // Moves the fill and the handle to the current value (also after the range changes).
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

protected:
    void Start() override;

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void SetFromPointer(const Vec2& screen);
    int Axis() const;
    bool Reversed() const;

    float _value = 0;
};

}  // namespace zorvik
