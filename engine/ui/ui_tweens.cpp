/*
 * Connects the tween library's value tweens to UI properties by giving each a target, a getter, a
 * setter and an end value. The lambdas keep plain pointers to the component, so it must stay alive
 * for as long as the tween runs.
 */
#include "engine/ui/ui_tweens.h"

namespace zorvik::tween {

Tween AnchorPos(RectTransform& rect, const Vec2& end, float duration) {
    RectTransform* r = &rect;
    return To<Vec2>(
        TweenTarget(rect.transform), [r] { return r->AnchoredPosition(); },
        [r](Vec2 v) { r->SetAnchoredPosition(v); }, end, duration);
}

Tween AnchorPosX(RectTransform& rect, float end, float duration) {
    RectTransform* r = &rect;
    return To<float>(
        TweenTarget(rect.transform), [r] { return r->AnchoredPosition().x; },
        [r](float x) {
            // Reads y afresh at every step and writes it back, so an AnchorPosY tween can run on
            // the same rectangle at the same time.
            r->SetAnchoredPosition({x, r->AnchoredPosition().y});
        },
        end, duration);
}

Tween AnchorPosY(RectTransform& rect, float end, float duration) {
    RectTransform* r = &rect;
    return To<float>(
        TweenTarget(rect.transform), [r] { return r->AnchoredPosition().y; },
        [r](float y) {
            r->SetAnchoredPosition({r->AnchoredPosition().x, y});
        },
        end, duration);
}

Tween SizeDelta(RectTransform& rect, const Vec2& end, float duration) {
    RectTransform* r = &rect;
    return To<Vec2>(
        TweenTarget(rect.transform), [r] { return r->SizeDelta(); },
        [r](Vec2 v) { r->SetSizeDelta(v); }, end, duration);
}

Tween Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    // The spelled-out std::function types select the library's Fade for a plain number; the
    // Graphic version below selects the one for a colour.
    return Fade(TweenTarget(group), std::function<float()>([g] { return g->alpha; }),
                std::function<void(float)>([g](float a) { g->alpha = a; }), alpha, duration);
}

Tween Color(Graphic& graphic, const Rgba& end, float duration) {
    Graphic* g = &graphic;
    return Color(
        TweenTarget(graphic), [g] { return g->color; }, [g](Rgba c) { g->color = c; }, end,
        duration);
}

Tween Fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    // Hands over the whole colour, since a graphic's alpha is part of it.
    return Fade(TweenTarget(graphic), std::function<Rgba()>([g] { return g->color; }),
                std::function<void(Rgba)>([g](Rgba c) { g->color = c; }), alpha, duration);
}

Tween FillAmount(Image& image, float end, float duration) {
    Image* i = &image;
    return To<float>(
        TweenTarget(image), [i] { return i->fillAmount; }, [i](float v) { i->fillAmount = v; }, end,
        duration);
}

}  // namespace zorvik::tween
