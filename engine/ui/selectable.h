#pragma once
// Base of the widgets a finger works (button, toggle, slider, dropdown, input field): the
// interactable switch, the pressed state, and the colour tint of the target graphic by state.
// A widget is interactable when its own switch is on and no canvas group above it says otherwise.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"

namespace zorvik {

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        Rgba normalColor = Rgba::White();
        Rgba pressedColor{0.78f, 0.78f, 0.78f, 1};
        Rgba disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;  // real seconds
    };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // the graphic on the same object when not set

    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    Selectable();
    void Start() override;
    void Update() override;
    void OnDisable() override;
    // The tint now, jumping there without the fade.
    void ApplyStateInstantly();

private:
    Rgba StateColor() const;

    bool _pressed = false;
    Rgba _shown = Rgba::White();
    Rgba _from = Rgba::White();
    Rgba _to = Rgba::White();
    float _fade = 1;  // 0..1 through the current fade
};

}  // namespace zorvik
