#include "engine/ui/canvas_update_system.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/rect_transform.h"

namespace zorvik {

namespace {

constexpr std::size_t kUnknown = 0;

std::vector<LayoutController*> ControllersOn(const GameObject& object) {
    std::vector<LayoutController*> found;
    const RectTransform* rect = RectTransform::Of(object.transform);
    if (!rect) return found;
    for (LayoutController* controller : rect->UiParts().controllers) {
        if (controller->LayoutOwner().IsActiveAndEnabled()) found.push_back(controller);
    }
    // Fitters size the object before groups place its children.
    std::stable_sort(found.begin(), found.end(),
                     [](const LayoutController* a, const LayoutController* b) {
                         return a->ControlsSelf() && !b->ControlsSelf();
                     });
    return found;
}

// Runs the controllers of `at` and, through an unbroken chain of controlled objects, of its
// children. A controlled object further down, under a plain one, is a chain of its own.
void ApplyAxis(Transform& at, int axis) {
    if (!at.gameObject.IsActiveInHierarchy()) return;
    const std::vector<LayoutController*> controllers = ControllersOn(at.gameObject);
    for (LayoutController* controller : controllers) controller->SetLayout(axis);
    if (controllers.empty()) return;
    for (Transform* child : at.Children()) ApplyAxis(*child, axis);
}

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* at = t.Parent(); at; at = at->Parent()) ++depth;
    return depth;
}

}  // namespace

void CanvasUpdateSystem::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::AfterLateUpdate) Update();
}

void CanvasUpdateSystem::OnComponentDestroyed(Component& component) {
    std::erase(_canvases, dynamic_cast<Canvas*>(&component));
    if (auto* controller = dynamic_cast<LayoutController*>(&component))
        _controllers.erase(controller);
}

const std::vector<Canvas*>& CanvasUpdateSystem::Canvases() {
    if (!_sorted) {
        auto before = [](const Canvas* a, const Canvas* b) {
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            return a->Sequence() < b->Sequence();
        };
        // Looked at every frame and nearly always in order already: a sort takes a buffer.
        if (!std::is_sorted(_canvases.begin(), _canvases.end(), before))
            std::stable_sort(_canvases.begin(), _canvases.end(), before);
        _sorted = true;
    }
    return _canvases;
}

void CanvasUpdateSystem::SetCanvasEnabled(Canvas& canvas, bool enabled) {
    std::erase(_canvases, &canvas);
    if (enabled) _canvases.push_back(&canvas);
    _sorted = false;
    _canvasesChanged = true;
}

void CanvasUpdateSystem::AddController(LayoutController& controller) {
    _controllers.emplace(&controller, kUnknown);
}

void CanvasUpdateSystem::RemoveController(LayoutController& controller) {
    _controllers.erase(&controller);
}

void CanvasUpdateSystem::Update() {
    _sorted = false;  // sorting orders are plain fields and may have changed
    for (Canvas* canvas : Canvases()) canvas->UpdateGeometry();
    SyncTrees();
    RunLayouts();
}

void CanvasUpdateSystem::SyncTrees() {
    // The walk over every element costs more than the rest of a quiet frame's UI together, and it
    // only finds work after a rearrangement of the tree.
    const unsigned long long made = RectTransform::MadeOrRemoved();
    const unsigned long long moved = Transform::ParentChanges();
    bool whole = made != _syncedMadeOrRemoved || _canvasesChanged;
    // A few elements moved to other parents (a card into a row, a block's label into the dock):
    // only they and what is under them can have anything to catch up with. Other transforms
    // moving (the 3D scene's) change no rectangle.
    for (unsigned long long change = _syncedParentChanges + 1; !whole && change <= moved;
         ++change) {
        const Transform* reparented = Transform::ParentChanged(change);
        if (!reparented) {
            whole = true;
        } else if (RectTransform* rect = RectTransform::Of(*reparented)) {
            rect->SyncTree();
        }
    }
    if (whole)
        for (Canvas* canvas : Canvases()) canvas->rectTransform().SyncTree();
    _syncedMadeOrRemoved = made;
    _syncedParentChanges = moved;
    _canvasesChanged = false;
}

Transform& CanvasUpdateSystem::LayoutRoot(Transform& start) {
    // The outermost object of an unbroken chain of objects with layout controllers.
    Transform* root = &start;
    for (Transform* at = start.Parent(); at && !ControllersOn(at->gameObject).empty();
         at = at->Parent())
        root = at;
    return *root;
}

void CanvasUpdateSystem::RunLayouts() {
    // A chain that resizes another chain's object changes that one's fingerprint; a few passes
    // settle nested layouts within the frame.
    for (int pass = 0; pass < 4; ++pass)
        if (!RunLayoutPass()) return;
}

bool CanvasUpdateSystem::RunLayoutPass() {
    std::vector<Transform*> roots;
    for (auto& [controller, fingerprint] : _controllers) {
        const std::size_t now = controller->LayoutFingerprint();
        if (now == fingerprint && fingerprint != kUnknown) continue;
        roots.push_back(&LayoutRoot(controller->LayoutOwner().transform));
    }
    if (roots.empty()) return false;
    // Outer chains first; a chain inside one that already ran was laid out with it.
    std::sort(roots.begin(), roots.end(),
              [](const Transform* a, const Transform* b) { return Depth(*a) < Depth(*b); });
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    std::vector<Transform*> done;
    for (Transform* root : roots) {
        const bool inside = std::any_of(done.begin(), done.end(),
                                        [&](const Transform* d) { return root->IsChildOf(*d); });
        if (inside) continue;
        Rebuild(*root);
        done.push_back(root);
    }
    return true;
}

void CanvasUpdateSystem::Rebuild(Transform& root) {
    ApplyAxis(root, 0);
    ApplyAxis(root, 1);
    ++_rebuilds;
    Remember(root);
}

void CanvasUpdateSystem::Remember(Transform& at) {
    const std::vector<LayoutController*> controllers = ControllersOn(at.gameObject);
    for (LayoutController* controller : controllers) {
        const auto it = _controllers.find(controller);
        if (it != _controllers.end()) it->second = controller->LayoutFingerprint();
    }
    if (controllers.empty()) return;
    for (Transform* child : at.Children()) Remember(*child);
}

void CanvasUpdateSystem::ForceRebuildLayoutImmediate(RectTransform& rect) {
    Transform& root = LayoutRoot(rect.transform);
    ApplyAxis(root, 0);
    ApplyAxis(root, 1);
    if (auto* system = rect.gameObject.scene.FindSystem<CanvasUpdateSystem>())
        system->Remember(root);
}

}  // namespace zorvik
