#pragma once
// A material for UI images: which effect the image draws with and the effect's parameters, by
// name. Materials are shared: every image that holds the same material shows the same parameters,
// so one animated sweep can light several images at once.
//
// The Shine effect reads "_ShineLocation" (0..1, where the band crosses the image),
// "_ShineWidth" (band width, 0..1 of the image), "_ShineColor" and "_ShinePower" (strength).

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/math.h"

namespace zorvik {

class UiMaterial {
public:
    enum class Effect { None, Shine };

    explicit UiMaterial(Effect kind = Effect::None) : effect(kind) {}
    static std::shared_ptr<UiMaterial> Create(Effect effect) {
        return std::make_shared<UiMaterial>(effect);
    }

    Effect effect = Effect::None;

    // A stable number for a parameter name; the same name always gives the same number.
    static int PropertyToID(std::string_view name);

    void SetFloat(int id, float value) { _floats[id] = value; }
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    float GetFloat(int id, float fallback = 0) const;
    float GetFloat(std::string_view name, float fallback = 0) const {
        return GetFloat(PropertyToID(name), fallback);
    }
    void SetColor(int id, const Rgba& value) { _colors[id] = value; }
    void SetColor(std::string_view name, const Rgba& value) { SetColor(PropertyToID(name), value); }
    Rgba GetColor(int id, const Rgba& fallback = Rgba::White()) const;
    Rgba GetColor(std::string_view name, const Rgba& fallback = Rgba::White()) const {
        return GetColor(PropertyToID(name), fallback);
    }
    bool HasProperty(std::string_view name) const;

private:
    std::unordered_map<int, float> _floats;
    std::unordered_map<int, Rgba> _colors;
};

using UiMaterialPtr = std::shared_ptr<UiMaterial>;

}  // namespace zorvik
