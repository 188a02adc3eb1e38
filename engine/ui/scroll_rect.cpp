/*
 * Moves a content rectangle under a view in response to drags, the wheel and leftover speed. The
 * pointer handlers turn screen points into the view's local space and place the content at once,
 * while LateUpdate measures speed during a drag and coasts or springs after it. Both paths rely on
 * Overflow for the correction that brings the content back to its ends. OnDrag does nothing until
 * OnBeginDrag has recorded where the pointer and the content started.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace zorvik {

namespace {

// How far content moves when pulled `overStretch` past its end in a view of `viewSize`.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result grows ever more slowly and stays below viewSize. In a view of 100, a pull of 100
    // gives (1 - 1 / 1.55) * 100, about 35 units, and the sign follows the pull.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

// Steps a critically damped spring towards target. The polynomial in x stands in for exp(x), so a
// long frame still decays instead of blowing up. The caller must keep velocity between frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the step passed the target from either side, or started on it. Snapping there ends
    // the motion without oscillation.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* view = viewport.Get()) return view;
    return RectTransform::Of(transform);
}

bool ScrollRect::LocalPoint(const Vec2& screen, Vec2& local) const {
    RectTransform* view = View();
    if (!view) return false;
    // The screen point is used as a world point at z 0, so the canvas's world space has to match
    // screen coordinates.
    local = Vec2(view->transform.InverseTransformPoint({screen.x, screen.y, 0}));
    return true;
}

Rect ScrollRect::ContentInView() const {
    RectTransform* view = View();
    RectTransform* body = content.Get();
    if (!view || !body) return {};
    const auto corners = body->GetWorldCorners();
    Vec2 min(view->transform.InverseTransformPoint(corners[0]));
    Vec2 max = min;
    // Taking the bounds of all four transformed corners keeps the box right when the content is
    // scaled or rotated relative to the view.
    for (const Vec3& corner : corners) {
        const Vec2 p(view->transform.InverseTransformPoint(corner));
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    return Rect::MinMax(min, max);
}

Vec2 ScrollRect::Overflow(const Vec2& delta) const {
    Vec2 offset{0, 0};
    if (movementType == MovementType::Unrestricted || !View()) return offset;
    const Rect view = View()->GetRect();
    Rect body = ContentInView();
    body.x += delta.x;
    body.y += delta.y;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float bodyMin = body.Min()[axis], bodyMax = body.Max()[axis];
        const float viewMin = view.Min()[axis], viewMax = view.Max()[axis];
        if (body.Size()[axis] <= view.Size()[axis]) {
            // Short content rests at the top (or the left) of the view.
            offset[axis] = axis == 1 ? viewMax - bodyMax : viewMin - bodyMin;
        } else if (bodyMin > viewMin) {
            // Content longer than the view must cover it, so a gap at either end is closed. With
            // the view at 0..100 and the content at 20..320, the offset is -20.
            offset[axis] = viewMin - bodyMin;
        } else if (bodyMax < viewMax) {
            offset[axis] = viewMax - bodyMax;
        }
    }
    return offset;
}

void ScrollRect::MoveContentTo(Vec2 position) {
    RectTransform* body = content.Get();
    if (!body) return;
    const Vec2 current = body->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position != current) body->SetAnchoredPosition(position);
}

void ScrollRect::OnPointerDown(PointerEventData&) {
    _velocity = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    // Starting from the press position, not the current one, counts the distance the finger
    // covered before the drag was recognised.
    if (!content || !LocalPoint(data.pressPosition, _pointerStart)) return;
    _contentStart = content->AnchoredPosition();
    _previousPosition = _contentStart;
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    Vec2 local;
    if (!_dragging || !content || !LocalPoint(data.position, local)) return;
    Vec2 position = _contentStart + (local - _pointerStart);
    // The position is rebuilt from the drag's start each time, so rubber banding never
    // accumulates. Elastic takes back the whole overflow and returns the damped part: 100 units
    // past the end of a 100 unit view shows as about 35.
    const Vec2 overflow = Overflow(position - content->AnchoredPosition());
    const Vec2 viewSize = View()->Size();
    for (int axis = 0; axis < 2; ++axis) {
        if (overflow[axis] == 0) continue;
        if (movementType == MovementType::Elastic)
            position[axis] += overflow[axis] - RubberDelta(overflow[axis], viewSize[axis]);
        else if (movementType == MovementType::Clamped)
            position[axis] += overflow[axis];
    }
    MoveContentTo(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!content) return;
    Vec2 position = content->AnchoredPosition();
    if (vertical)
        position.y -= data.scrollDelta * scrollSensitivity;
    else if (horizontal)
        position.x -= data.scrollDelta * scrollSensitivity;
    // The full correction applies to Elastic too, so the wheel stops at the ends without
    // stretching past them.
    position += Overflow(position - content->AnchoredPosition());
    _velocity = {0, 0};
    MoveContentTo(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* body = content.Get();
    const float dt = Time::UnscaledDeltaTime();
    if (!body || dt <= 0) return;
    const Vec2 position = body->AnchoredPosition();
    if (_dragging) {
        const Vec2 instant = (position - _previousPosition) / dt;
        // Blending smooths uneven pointer movement: a 0.02 second frame moves the velocity 20% of
        // the way to the latest reading, and frames of 0.1 seconds or more take it whole.
        _velocity += (instant - _velocity) * std::min(1.0f, dt * 10);
        _previousPosition = position;
        return;
    }
    const Vec2 overflow = Overflow({0, 0});
    Vec2 next = position;
    for (int axis = 0; axis < 2; ++axis) {
        // Past an end the spring takes over and the flick's speed is dropped, so the two never
        // push the same axis together. The spring keeps its own velocity across frames.
        if (movementType == MovementType::Elastic && overflow[axis] != 0) {
            float speed = _springVelocity[axis];
            next[axis] =
                SmoothDamp(position[axis], position[axis] + overflow[axis], speed, elasticity, dt);
            _springVelocity[axis] = speed;
            _velocity[axis] = 0;
        } else if (inertia) {
            // Raising the rate to dt makes the slowdown independent of frame rate. Speeds below
            // one unit a second become zero, since decay alone would never end.
            _velocity[axis] *= std::pow(decelerationRate, dt);
            if (std::fabs(_velocity[axis]) < 1) _velocity[axis] = 0;
            next[axis] += _velocity[axis] * dt;
            _springVelocity[axis] = 0;
        }
    }
    if (movementType == MovementType::Clamped) next += Overflow(next - position);
    _previousPosition = next;
    MoveContentTo(next);
}

float ScrollRect::VerticalNormalizedPosition() const {
    if (!View() || !content) return 0;
    const Rect view = View()->GetRect();
    const Rect body = ContentInView();
    const float range = body.height - view.height;
    if (range <= 0) return 1;
    // With a view at y 0 of height 100 and content of height 300, the range is 200: a body y of
    // -200 gives 1 (top) and 0 gives 0.
    return std::clamp((view.y - body.y) / range, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    if (!View() || !content) return;
    const Rect view = View()->GetRect();
    const Rect body = ContentInView();
    const float range = body.height - view.height;
    if (range <= 0) return;
    const float wantedBodyY = view.y - std::clamp(value, 0.0f, 1.0f) * range;
    Vec2 position = content->AnchoredPosition();
    position.y += wantedBodyY - body.y;
    _velocity = {0, 0};
    // Written directly and not through MoveContentTo, so it works even when vertical dragging is
    // off.
    if (position != content->AnchoredPosition()) content->SetAnchoredPosition(position);
}

}  // namespace zorvik
