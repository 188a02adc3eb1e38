/*
 * Plays a closing and opening transition in one of three looks and calls the caller's two steps at
 * fixed points of it. PlayFadeAnimation makes the canvas group visible and blocking, then hands
 * both callbacks to the look chosen by fadeType. Each look closes, runs the closed step at full
 * cover, opens again and ends in Finish, which runs the last step and hides the group. A look
 * whose images are unset runs both steps at once, so the caller's change of screens still goes
 * through.
 */
#include "game/ui/fade_panel.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"

namespace zorvik {

namespace {

// The getter gives the tween its current value, and `end` is an absolute position, not an offset.
// Both lambdas hold a bare pointer, so `rect` has to outlive the tween.
Tween MoveAnchored(RectTransform& rect, const Vec2& end, float duration) {
    RectTransform* target = &rect;
    return tween::To<Vec2>(
        rect, [target] { return target->AnchoredPosition(); },
        [target](Vec2 value) { target->SetAnchoredPosition(value); }, end, duration);
}

void Run(const Action& callback) {
    if (callback) callback();
}

}  // namespace

void FadePanel::Awake() {
    _canvasGroup = GetComponent<CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = &gameObject.AddComponent<CanvasGroup>();
}

void FadePanel::SetCanvas(bool open) {
    // A call that comes before Awake has run fetches the group here, since the writes below go
    // straight through the pointer.
    if (!_canvasGroup) Awake();
    _canvasGroup->alpha = open ? 1.0f : 0.0f;
    _canvasGroup->blocksRaycasts = open;
}

void FadePanel::PlayFadeAnimation(Action onClosedCallback, Action onFinishCallBack) {
    SetCanvas(true);
    // The type's name is no guide to the motion: VerticalFade fades the alpha, HorizontalFade
    // slides the halves.
    switch (fadeType) {
        case FadeType::VerticalFade:
            FadePanelVersion2(std::move(onClosedCallback), std::move(onFinishCallBack));
            break;
        case FadeType::HorizontalFade:
            FadePanelVersion1(std::move(onClosedCallback), std::move(onFinishCallBack));
            break;
        case FadeType::Grow:
            CircleAnimation(std::move(onClosedCallback), std::move(onFinishCallBack));
            break;
    }
}

void FadePanel::Finish(const Action& onFinish) {
    // The last step runs before the group is hidden, so the cover still blocks touches during it.
    Run(onFinish);
    SetCanvas(false);
}

float FadePanel::SlideOffset() const {
    const RectTransform* cover = RectTransform::Of(transform);
    // A cover 1080 wide has a half of 540, so 780 stays; at 2400 wide the half is 1200 and wins.
    return std::max(kHalfOffset, cover ? cover->Width() * 0.5f : 0.0f);
}

float FadePanel::GrowScale() const {
    const RectTransform* cover = RectTransform::Of(transform);
    const RectTransform* shape = growImage ? RectTransform::Of(growImage->transform) : nullptr;
    // Also keeps the division below from a zero width. For a cover of 1600 by 1200 and a shape 25
    // wide, the diagonal of 2000 asks for a scale of 80, which beats the floor of 50.
    if (!cover || !shape || shape->Width() <= 0) return kGrowScale;
    // A circle covers the rectangle once its diameter reaches the rectangle's diagonal.
    return std::max(kGrowScale, glm::length(cover->GetRect().Size()) / shape->Width());
}

void FadePanel::FadePanelVersion1(Action onClosedCallback, Action onFinishCallBack) {
    // Without both halves there is nothing to slide, but the caller still needs its steps.
    if (!left || !right) {
        Run(onClosedCallback);
        Finish(onFinishCallBack);
        return;
    }
    // Each half is as wide as its slide, so that together they close over any width.
    const float offset = SlideOffset();
    for (RectTransform* half : {left.Get(), right.Get()})
        half->SetSizeDelta({offset, half->SizeDelta().y});
    left->SetAnchoredPosition({-offset, 0});
    right->SetAnchoredPosition({offset, 0});
    const Ref<FadePanel> self = this;
    // The timing is fixed and ignores fadeDuration: 0.25 s to close, 0.15 s shut, 0.25 s to open.
    // The closed step runs at 0.25 s, between the two slides.
    Sequence sequence = tween::MakeSequence();
    sequence.Append(MoveAnchored(*left, {0, 0}, 0.25f))
        .Join(MoveAnchored(*right, {0, 0}, 0.25f))
        .AppendCallback([closed = std::move(onClosedCallback)] { Run(closed); })
        .AppendInterval(0.15f)
        .Append(MoveAnchored(*left, {-offset, 0}, 0.25f))
        .Join(MoveAnchored(*right, {offset, 0}, 0.25f))
        .SetTarget(*this)
        .OnComplete([self, finish = std::move(onFinishCallBack)] {
            if (FadePanel* panel = self.Get()) panel->Finish(finish);
        });
}

void FadePanel::FadePanelVersion2(Action onClosedCallback, Action onFinishCallBack) {
    if (!fullImage) {
        Run(onClosedCallback);
        Finish(onFinishCallBack);
        return;
    }
    fullImage->gameObject.SetActive(true);
    const Ref<Image> image = fullImage;
    const Ref<FadePanel> self = this;
    auto writeAlpha = [image](float alpha) {
        if (Image* target = image.Get()) target->color.a = alpha;
    };
    tween::Value(0.0f, 1.0f, fadeDuration, writeAlpha)
        .SetTarget(*this)
        .OnComplete([self, writeAlpha, closed = std::move(onClosedCallback),
                     finish = std::move(onFinishCallBack)] {
            // Comes ahead of the panel test, so the closed step does not depend on the panel still
            // being there; the opening half does.
            Run(closed);
            FadePanel* panel = self.Get();
            if (!panel) return;
            tween::Value(1.0f, 0.0f, panel->fadeDuration, writeAlpha)
                .SetTarget(*panel)
                .OnComplete([self, finish] {
                    if (FadePanel* done = self.Get()) done->Finish(finish);
                });
        });
}

void FadePanel::CircleAnimation(Action closedCallback, Action finishCallBack) {
    if (!growImage) {
        Run(closedCallback);
        Finish(finishCallBack);
        return;
    }
    Transform& shape = growImage->transform;
    shape.SetLocalScale({0, 0, 0});
    // Both halves share fadeDuration: at 0.5 each takes 0.25 s, whereas the alpha fade spends the
    // full 0.5 s on each half.
    const float d = fadeDuration * 0.5f;
    const Ref<FadePanel> self = this;
    const Ref<Image> image = growImage;
    tween::Scale(shape, Vec3(GrowScale()), d)
        .SetEase(Ease::OutCirc)
        .OnComplete([self, image, d, closed = std::move(closedCallback),
                     finish = std::move(finishCallBack)] {
            Run(closed);
            Image* target = image.Get();
            if (!target) return;
            // One frame's pause at full cover before the shape shrinks away.
            tween::Scale(target->transform, Vec3(0, 0, 0), d)
                .SetDelay(Time::DeltaTime())
                .OnComplete([self, finish] {
                    if (FadePanel* panel = self.Get()) panel->Finish(finish);
                });
        });
}

}  // namespace zorvik
