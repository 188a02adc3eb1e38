/*
 * Keeps a canvas fitted to the screen and connects it to the UI systems of its scene.
 * UpdateGeometry sets the transform that maps canvas units to pixels; both point conversions read
 * that transform, so they are right only once it has run for the current screen and scaler.
 */
#include "engine/ui/canvas.h"

#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas_render_system.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvas_update_system.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace zorvik {

namespace {
// Only ever counts up, so a destroyed canvas's number is not handed out again.
unsigned long long g_canvasSequence = 0;
}

Canvas::Canvas() : _rect(&RectTransform::Ensure(gameObject)), _sequence(++g_canvasSequence) {}

Vec2 Canvas::Size() const {
    return _rect->Size();
}

SafeArea Canvas::ContentArea() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    return scaler ? scaler->ContentAreaFor(Screen::Size(), Screen::Safe()) : Screen::Safe();
}

Vec2 Canvas::ScreenToCanvasPoint(const Vec2& screen) const {
    const Vec3 local = transform.InverseTransformPoint({screen.x, screen.y, 0});
    // Local points are measured from the pivot. On an 800 x 600 canvas with a centred pivot the
    // corner is (-400, -300), so local (0, 0) becomes (400, 300).
    return Vec2(local) - _rect->GetRect().Min();
}

Vec2 Canvas::CanvasToScreenPoint(const Vec2& canvas) const {
    const Vec2 local = canvas + _rect->GetRect().Min();
    return Vec2(transform.TransformPoint({local.x, local.y, 0}));
}

void Canvas::UpdateGeometry() {
    const Vec2 screen = Screen::Size();
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    const float scale = scaler ? scaler->ScaleFactorFor(screen) : 1.0f;
    _scaleFactor = scale;
    // A root rectangle measures its anchored position from the scene origin: the screen centre.
    const Vec2 centre = screen * 0.5f;
    // A 1920 x 1080 screen at scale 1.5 gives 1280 x 720 units, centred on pixel (960, 540).
    const Vec2 size = screen / scale;
    // Here and below a value is set only when it differs, so an unchanged frame writes nothing,
    // while a change made from outside is put back.
    if (_rect->AnchorMin() != Vec2(0.5f) || _rect->AnchorMax() != Vec2(0.5f) ||
        _rect->Pivot() != Vec2(0.5f) || _rect->SizeDelta() != size ||
        _rect->AnchoredPosition() != centre)
        _rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
    const Vec3 local = transform.LocalPosition();
    if (local.z != 0) transform.SetLocalPosition({local.x, local.y, 0});
    if (transform.LocalScale() != Vec3(scale, scale, 1)) transform.SetLocalScale({scale, scale, 1});
    if (transform.LocalRotation() != Quat(1, 0, 0, 0)) transform.SetLocalRotation(Quat(1, 0, 0, 0));
}

void Canvas::Awake() {
    UpdateGeometry();
}

void Canvas::OnEnable() {
    // The first canvas of a scene brings the UI's frame work with it.
    Scene& scene = gameObject.scene;
    CanvasUpdateSystem& updates = scene.System<CanvasUpdateSystem>();
    scene.System<EventSystem>().Attach(scene, updates);
    scene.System<CanvasRenderSystem>().Attach(scene, updates);
    updates.SetCanvasEnabled(*this, true);
}

void Canvas::OnDisable() {
    // The lookup may give null, and then there is nothing to sign off from.
    if (auto* system = gameObject.scene.FindSystem<CanvasUpdateSystem>())
        system->SetCanvasEnabled(*this, false);
}

}  // namespace zorvik
