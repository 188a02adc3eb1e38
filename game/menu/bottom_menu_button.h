#pragma once
// One tab of the bottom menu. Selected, it is wide, with its label shown and its icon raised;
// otherwise it is narrow and shows only the icon. The animated forms of the two looks run as
// tween sequences of `transitionDuration`; the static forms set the end state at once.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace zorvik {

class BottomMenuButton : public Component {
public:
    Ref<Button> button;
    // The clipping container; its preferred width follows the tab's.
    Ref<LayoutElement> mask;
    // Its width when the tab is created is the collapsed width.
    Ref<RectTransform> rectTransform;
    Ref<LayoutElement> layoutElement;
    Ref<Text> infoText;
    Ref<Image> icon;
    float preferredWidth = 300;
    float transitionDuration = 0.15f;

    // An expand does not stop a collapse that is still running, nor the other way round: whichever
    // finishes last leaves its width.
    void Show();
    void Hide();
    void ShowStatic();
    void HideStatic();

    float StartWidth() const { return _startWidth; }
    // The width the bar's layout gives the tab now.
    float CurrentWidth() const;

protected:
    void Awake() override;

private:
    Sequence Animate(float width, float iconY, float labelScale);
    void SetWidth(float width);
    void SetIconY(float y);

    float _startWidth = 0;
    Sequence _showTween;
    Sequence _hideTween;
};

}  // namespace zorvik
