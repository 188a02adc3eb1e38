/*
 * Turns the frame's pointer events and scroll into handler calls on UI objects. A press that hits
 * a graphic opens a record for its finger, which later moves and the release look up, so a gesture
 * that began outside the UI stays outside it. Events the UI takes are claimed by their index in
 * the frame's list. The claims are then kept as answers for the input system's hook, which asks
 * about the same events later in the same frame.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/render/ui_pointer_claims.h"
#include "engine/ui/canvas_update_system.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_walk.h"

namespace zorvik {

void EventSystem::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::Input) Process();
}

float EventSystem::DragThreshold() const {
    // Grows with pixel density so that a finger's tremble is no drag: 10 pixels up to 160 dpi, 30
    // at 480.
    return std::max(10.0f, 10.0f * Screen::Dpi() / 160.0f);
}

// The canvases come in drawing order, so the hits are gathered from the bottom up and reversed at
// the end: the first one returned is the topmost.
std::vector<Graphic*> EventSystem::RaycastAll(const Vec2& screen) {
    std::vector<Graphic*> hits;
    if (!_canvases) return hits;
    const Vec3 point{screen.x, screen.y, 0};
    for (Canvas* canvas : _canvases->Canvases()) {
        WalkUi(*canvas, [&](const UiGraphicVisit& visit) {
            if (!visit.graphic.raycastTarget || !visit.state.blocksRaycasts) return;
            // A graphic cut away by a clip must not take touches at the place where it is not
            // visible.
            if (visit.state.clipped && !visit.state.clip.Contains(screen)) return;
            const Vec2 local(visit.graphic.transform.InverseTransformPoint(point));
            if (visit.graphic.IsRaycastLocationValid(local)) hits.push_back(&visit.graphic);
        });
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Graphic* EventSystem::Raycast(const Vec2& screen) {
    const std::vector<Graphic*> hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

// A negative id asks about the mouse or any finger held on the UI. Finger 0 also counts when it
// merely hovers, as it is tested at the mouse position; other fingers count only while they hold a
// press on the UI.
bool EventSystem::IsPointerOverGameObject(int fingerId) {
    if (fingerId < 0) {
        if (!_pressed.empty()) return true;
        return Raycast(Input::MousePosition()) != nullptr;
    }
    if (_pressed.count(fingerId)) return true;
    return fingerId == 0 && Raycast(Input::MousePosition()) != nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (_selected.Get() == object) return;
    GameObject* previous = _selected.Get();
    // Changed before the callbacks, so a handler that asks for the selection already gets the new
    // object.
    _selected = object;
    Execute<SelectHandler>(previous, [](SelectHandler& h) { h.OnDeselect(); });
    Execute<SelectHandler>(object, [](SelectHandler& h) { h.OnSelect(); });
}

void EventSystem::HookInputSystem() {
    InputSystem* input = _scene ? _scene->FindSystem<InputSystem>() : nullptr;
    // Tried every frame, since the input system may appear later than this one; each system found
    // is hooked just once.
    if (!input || input == _hooked) return;
    input->SetUiHook([this](const PointerEvent& event) { return TookPointerEvent(event); });
    _hooked = input;
}

bool EventSystem::TookPointerEvent(const PointerEvent& event) {
    // Answers hold only for the frame that produced them; before Process has run in a frame, no
    // event counts as taken.
    if (_answeredFrame != Time::FrameCount()) return false;
    for (std::size_t i = _answerCursor; i < _answered.size(); ++i) {
        const PointerEvent& seen = _answered[i].event;
        if (seen.kind != event.kind || seen.fingerId != event.fingerId ||
            seen.position != event.position)
            continue;
        // The search resumes after the match, so two identical events in one frame each get their
        // own answer. This expects the questions in the order of the events.
        _answerCursor = i + 1;
        return _answered[i].claimed;
    }
    return false;
}

void EventSystem::Process() {
    HookInputSystem();
    const std::vector<PointerEvent> events = Input::PointerEvents();  // handlers may feed Input
    // Must come before the loop, whose handlers claim events by their index in this list.
    UiPointerClaims::BeginFrame(Time::FrameCount(), int(events.size()));
    for (int i = 0; i < int(events.size()); ++i) {
        const PointerEvent& e = events[std::size_t(i)];
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                Down(i, e.fingerId, e.position);
                break;
            case PointerEvent::Kind::Move:
                Move(i, e.fingerId, e.position);
                break;
            case PointerEvent::Kind::Up:
                Release(i, e.fingerId, e.position, false);
                break;
            case PointerEvent::Kind::Cancel:
                Release(i, e.fingerId, e.position, true);
                break;
        }
    }
    Scroll();
    _answered.clear();
    // Copied after all events are handled, because the claims are only complete then.
    for (int i = 0; i < int(events.size()); ++i)
        _answered.push_back({events[std::size_t(i)], UiPointerClaims::IsEventClaimed(i)});
    _answerCursor = 0;
    _answeredFrame = Time::FrameCount();
}

void EventSystem::Down(int index, int fingerId, const Vec2& position) {
    // The index is -1 because this release has no event of its own in the list.
    if (_pressed.count(fingerId)) Release(-1, fingerId, position, true);  // a lost release
    Graphic* hit = Raycast(position);
    GameObject* over = hit ? &hit->gameObject : nullptr;
    // Stands before the early return, so a press that misses the UI still updates the selection.
    SetSelectedGameObject(FindHandler<SelectHandler>(over));
    if (!hit) return;
    UiPointerClaims::ClaimEvent(index);
    UiPointerClaims::SetFingerClaimed(fingerId, true);
    PointerEventData& data = _pressed[fingerId];
    data = PointerEventData{};
    data.pointerId = fingerId;
    data.position = data.pressPosition = position;
    data.pointerEnter = over;
    data.eligibleForClick = true;
    GameObject* press = FindHandler<PointerDownHandler>(over);
    // An object that handles only clicks is still remembered as pressed, since Release compares
    // the click target with it.
    if (!press) press = FindHandler<PointerClickHandler>(over);
    data.pointerPress = press;
    // May be another object than the pressed one, such as a scroll view around a button.
    data.pointerDrag = FindHandler<DragHandler>(over);
    Execute<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(int index, int fingerId, const Vec2& position) {
    const auto it = _pressed.find(fingerId);
    if (it == _pressed.end()) return;
    UiPointerClaims::ClaimEvent(index);
    PointerEventData& data = it->second;
    // The delta is the step since the last event, while the threshold below is measured from where
    // the press began, so slow drags count too.
    data.delta = position - data.position;
    data.position = position;
    GameObject* drag = data.pointerDrag.Get();
    if (drag && !data.dragging && glm::length(position - data.pressPosition) >= DragThreshold()) {
        data.dragging = true;
        Execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
        if (data.pointerPress.Get() != drag) {
            // The drag goes to a container (a scroll view): the pressed button lets go, no click.
            GameObject* press = data.pointerPress.Get();
            Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.pointerPress = nullptr;
        }
    }
    // The move that crosses the threshold gets OnDrag as well, right after OnBeginDrag.
    if (data.dragging) Execute<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(int index, int fingerId, const Vec2& position, bool cancelled) {
    const auto it = _pressed.find(fingerId);
    if (it == _pressed.end()) return;
    UiPointerClaims::ClaimEvent(index);
    UiPointerClaims::SetFingerClaimed(fingerId, false);
    // Copied out and erased before any handler runs: handlers find the finger already released,
    // and a change they cause to the map cannot invalidate the data in use here.
    PointerEventData data = it->second;
    _pressed.erase(it);
    data.delta = position - data.position;
    data.position = position;
    // A cancelled pointer gets no hit and so no click, yet the pressed object is still let go and
    // a running drag still ends.
    Graphic* hit = cancelled ? nullptr : Raycast(position);
    data.pointerEnter = hit ? &hit->gameObject : nullptr;
    GameObject* press = data.pointerPress.Get();
    Execute<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    // A click needs press and release to resolve to the same object; sliding from a button's label
    // to its background still counts, sliding to another button does not.
    GameObject* clickTarget = FindHandler<PointerClickHandler>(data.pointerEnter.Get());
    if (press && clickTarget == press && data.eligibleForClick)
        Execute<PointerClickHandler>(press,
                                     [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging)
        Execute<EndDragHandler>(data.pointerDrag.Get(),
                                [&](EndDragHandler& h) { h.OnEndDrag(data); });
}

void EventSystem::Scroll() {
    const float delta = Input::ScrollDelta();
    if (delta == 0) return;
    // Scrolling belongs to no press, so it uses a record of its own and leaves those of the
    // fingers alone.
    PointerEventData data;
    data.position = Input::MousePosition();
    data.scrollDelta = delta;
    Graphic* hit = Raycast(data.position);
    data.pointerEnter = hit ? &hit->gameObject : nullptr;
    GameObject* target = FindHandler<ScrollHandler>(data.pointerEnter.Get());
    Execute<ScrollHandler>(target, [&](ScrollHandler& h) { h.OnScroll(data); });
}

}  // namespace zorvik
