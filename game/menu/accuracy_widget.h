#pragma once
// A timing gauge: a needle swings back and forth in slow motion and a touch stops it. The nearer
// upright it stops, the better: 1 (off), 2 (good) or 3 (perfect, with a "Welldone" animation and
// a blinking shine). The screen that uses it starts it and hands it its touches.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/render/animator.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace zorvik {

class AccuracyWidget : public Component {
public:
    static constexpr const char* Welldone = "Welldone";
    // Deviations from upright that still grade 2, and 3, in degrees.
    static constexpr float kGoodAngle = 40;
    static constexpr float kPerfectAngle = 15;

    Event<int> OnWidgetStop;
    // The widget's visible root, active only while it is in use.
    GameObject* parent = nullptr;
    // The needle; it turns about its local z axis.
    Transform* pivot = nullptr;
    Ref<Image> shine;
    Ref<Animator> wellDoneAnim;
    // Real seconds of one sweep.
    float duration = 1;
    // Start and end angle of the sweep, degrees about z.
    Vec2 rotationRange{-70, 70};
    bool isPerfectShineActive = true;
    // The game's time scale while the needle swings.
    float widgetTimeScale = 0.01f;

    // Shows the gauge, slows the game down and starts the sweep.
    void StartWidget();
    // Freezes the needle where it is; the time scale comes back a real second later.
    void StopWidget();
    // A touch while sweeping stops the needle and reports the grade; later touches are ignored.
    void OnTouch(Vec3 position, float timestamp);
    // The grade of the needle's angle now (a perfect one also starts the celebration).
    int GetResult();
    bool IsActive() const { return _isActive; }

protected:
    void Start() override;

private:
    void PlayShine();

    Tween _rotateTween;
    bool _isActive = false;
};

}  // namespace zorvik
