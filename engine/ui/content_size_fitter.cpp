/*
 * Registers with the object's RectTransform for its whole life and with the canvas update system
 * while enabled; that system compares the fingerprint and calls SetLayout for each axis when it
 * changed.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/scene.h"
#include "engine/ui/canvas_update_system.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace zorvik {

ContentSizeFitter::ContentSizeFitter() : _rect(&RectTransform::Ensure(gameObject)) {
    _rect->AddPart(static_cast<LayoutController*>(this));
}

ContentSizeFitter::~ContentSizeFitter() {
    _rect->RemovePart(static_cast<LayoutController*>(this));
}

void ContentSizeFitter::OnEnable() {
    gameObject.scene.System<CanvasUpdateSystem>().AddController(*this);
}

void ContentSizeFitter::OnDisable() {
    // Only looks the system up, since there is nothing to leave when the scene has none.
    if (auto* system = gameObject.scene.FindSystem<CanvasUpdateSystem>())
        system->RemoveController(*this);
}

void ContentSizeFitter::SetLayout(int axis) {
    const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    if (fit == FitMode::Unconstrained) return;
    const float size = fit == FitMode::MinSize ? layout::MinSize(*_rect, axis)
                                               : layout::PreferredSize(*_rect, axis);
    _rect->SetSizeWithCurrentAnchors(RectTransform::Axis(axis), size);
}

std::size_t ContentSizeFitter::LayoutFingerprint() const {
    LayoutHash hash;
    hash.Add(int(horizontalFit)).Add(int(verticalFit));
    // The current size counts as an input, so a resize from elsewhere makes the fit run again; the
    // update system stores the fingerprint anew after a run, so the fitter's own resize does not.
    const Vec2 size = _rect->Size();
    hash.Add(size.x).Add(size.y);
    for (int axis = 0; axis < 2; ++axis)
        hash.Add(layout::MinSize(*_rect, axis)).Add(layout::PreferredSize(*_rect, axis));
    return hash.Value();
}

}  // namespace zorvik
