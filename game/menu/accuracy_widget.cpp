#include "game/menu/accuracy_widget.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/ui_tweens.h"

namespace zorvik {

void AccuracyWidget::Start() {
    if (pivot) pivot->SetLocalEulerAngles({0, 0, rotationRange.x});
    if (parent) parent->SetActive(false);
}

void AccuracyWidget::StartWidget() {
    if (parent) parent->SetActive(true);
    _isActive = true;
    if (shine) shine->color = shine->color.WithAlpha(0);
    if (!pivot) return;
    pivot->SetLocalEulerAngles({0, 0, rotationRange.x});
    Time::SetTimeScale(widgetTimeScale);
    // In scaled seconds, so that one sweep takes `duration` real seconds in the slow motion.
    _rotateTween = tween::LocalRotate(*pivot, {0, 0, rotationRange.y}, duration * Time::TimeScale())
                       .SetEase(Ease::Linear)
                       .SetLoops(-1, LoopType::Yoyo)
                       .SetTarget(*this);
}

void AccuracyWidget::OnTouch(Vec3, float) {
    if (!_isActive) return;
    StopWidget();
    OnWidgetStop.Raise(GetResult());
}

void AccuracyWidget::StopWidget() {
    _rotateTween.Kill();
    _isActive = false;
    tween::DelayedCall(
        1.0f,
        [this] {
            Time::SetTimeScale(1);
            if (parent) parent->SetActive(false);
        },
        /*unscaled=*/true)
        .SetTarget(*this);
}

int AccuracyWidget::GetResult() {
    float angle = pivot ? ToEuler(pivot->LocalRotation()).z : 0;
    if (angle > 180) angle = 360 - angle;
    // The angle comes back through a rotation: a needle set to exactly 40 degrees must not read
    // as 40.00001.
    angle = std::round(angle * 1000.0f) / 1000.0f;
    if (angle > kGoodAngle) return 1;
    if (angle > kPerfectAngle) return 2;
    if (wellDoneAnim) {
        wellDoneAnim->SetEnabled(true);
        wellDoneAnim->Play(Welldone, 0);
    }
    if (isPerfectShineActive) PlayShine();
    return 3;
}

void AccuracyWidget::PlayShine() {
    if (!shine) return;
    Image& image = *shine;
    // Times the time scale: real 0.25 s and 0.2 s blinks while the slow motion lasts.
    tween::Fade(image, 1.0f, 0.25f * Time::TimeScale()).OnComplete([&image] {
        tween::Fade(image, 0.7f, 0.2f * Time::TimeScale()).SetLoops(4, LoopType::Yoyo);
    });
}

}  // namespace zorvik
