#include "game/ui/shine_effect.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace zorvik {

void ShineEffect::Awake() {
    Image* image = GetComponent<Image>();
    if (!image) return;
    // An image without a material gets a shine material of its own, so the sweep shows.
    if (!image->material) image->material = UiMaterial::Create(UiMaterial::Effect::Shine);
    _material = image->material;
}

int ShineEffect::LocationID() {
    if (_shineLocationParameterID < 0)
        _shineLocationParameterID = UiMaterial::PropertyToID("_ShineLocation");
    return _shineLocationParameterID;
}

void ShineEffect::Start() {
    LocationID();
    if (!_material) return;
    _material->SetFloat("_ShineWidth", shineWidth);
    _material->SetColor("_ShineColor", shineColor);
    _material->SetFloat("_ShinePower", shinePower);
}

void ShineEffect::StopShine() {
    if (!_shineTween.IsActive()) return;
    _shineTween.Kill();
    if (_material) _material->SetFloat(LocationID(), 0);
}

void ShineEffect::OnEnable() {
    StopShine();
    if (shineAnimationType == ShineAnimationType::OnEnableSingle) PlayShine(false);
    if (shineAnimationType == ShineAnimationType::OnEnableLoop) PlayShine(true);
}

void ShineEffect::OnDisable() {
    // A looping sweep runs on while the image is away and is replaced on the next enable.
    if (shineAnimationType == ShineAnimationType::OnEnableSingle) StopShine();
}

void ShineEffect::OnDestroy() {
    _shineTween.Kill();
}

void ShineEffect::PlayShine(bool isLoop) {
    // A speed of zero would make a sweep that never ends.
    if (!_material || shineSpeed <= 0) return;
    const UiMaterialPtr material = _material;
    const int id = LocationID();
    _shineTween = tween::Value(0.0f, 1.0f, 1.0f / shineSpeed,
                               [material, id](float location) { material->SetFloat(id, location); })
                      .SetEase(ease)
                      .SetLoops(isLoop ? -1 : 1, LoopType::Restart)
                      .SetTarget(*this);
}

}  // namespace zorvik
