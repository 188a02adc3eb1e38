#pragma once
// A viewport that a finger drags its content around in (a list longer than the screen). The
// content keeps moving after a flick and slows down; with Elastic movement it may be pulled past
// its ends and springs back, with Clamped it stops at them. The mouse wheel scrolls it too.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace zorvik {

class ScrollRect : public Component,
                   public PointerDownHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // this object's rectangle when not set
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity left after one second
    float scrollSensitivity = 60;     // canvas units per wheel step

    Vec2 Velocity() const { return _velocity; }
    void StopMovement() { _velocity = {0, 0}; }
    // 0 at the bottom (or left) end of the content, 1 at the top (or right).
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // How far the content must move, per axis, to sit within the view after moving by `delta`.
    Vec2 Overflow(const Vec2& delta) const;
    Rect ContentInView() const;
    void MoveContentTo(Vec2 position);
    bool LocalPoint(const Vec2& screen, Vec2& local) const;

    bool _dragging = false;
    Vec2 _pointerStart{0, 0};
    Vec2 _contentStart{0, 0};
    Vec2 _velocity{0, 0};
    Vec2 _previousPosition{0, 0};
    Vec2 _springVelocity{0, 0};
};

}  // namespace zorvik
