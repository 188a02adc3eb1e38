#pragma once
// Tween shortcuts for the UI, on top of the tween library's value tweens (tween.h has the timing
// rules). The rectangle tweens target the element's transform, so tween::Kill(object) stops them;
// the colour and alpha tweens target their component.
//
//     tween::AnchorPos(panel, {-width, 0}, 0.25f);
//     tween::Fade(canvasGroup, 0.0f, 0.5f).OnComplete([&] { panel.gameObject.SetActive(false); });
//     tween::FillAmount(timer, 1.0f, 3.0f).SetEase(Ease::Linear);

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace zorvik::tween {

Tween AnchorPos(RectTransform& rect, const Vec2& end, float duration);
Tween AnchorPosX(RectTransform& rect, float end, float duration);
Tween AnchorPosY(RectTransform& rect, float end, float duration);
Tween SizeDelta(RectTransform& rect, const Vec2& end, float duration);
// A canvas group's alpha.
Tween Fade(CanvasGroup& group, float alpha, float duration);
// A graphic's colour, or only its alpha.
Tween Color(Graphic& graphic, const Rgba& end, float duration);
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween FillAmount(Image& image, float end, float duration);

}  // namespace zorvik::tween
