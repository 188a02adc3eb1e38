#pragma once
// A band of light that sweeps across an image, drawn by the image material's shine effect: this
// component only moves "_ShineLocation" from 0 to 1 and sets the band's look. The material is
// shared, so every image that uses it shines together.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/ui_material.h"

namespace zorvik {

class ShineEffect : public Component {
public:
    enum class ShineAnimationType { OnEnableSingle = 0, OnEnableLoop = 1, Manual = 2 };

    float shineWidth = 0.1f;
    Rgba shineColor{1, 1, 1, 1};
    float shinePower = 0.5f;
    // Sweeps per second.
    float shineSpeed = 1.0f;
    ShineAnimationType shineAnimationType = ShineAnimationType::OnEnableSingle;
    Ease ease = Ease::Linear;

    // One sweep, or endless sweeps each starting again from 0.
    void PlayShine(bool isLoop);
    bool IsShining() const { return _shineTween.IsActive(); }
    const UiMaterialPtr& Material() const { return _material; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopShine();
    // The parameter id, looked up on the first frame (or earlier, if a sweep starts first).
    int LocationID();

    UiMaterialPtr _material;
    int _shineLocationParameterID = -1;
    Tween _shineTween;
};

}  // namespace zorvik
