/*
 * Moves one tab between its wide and its narrow look, over time or at once. Awake records the
 * collapsed width, which both hiding forms return to, so it has to run before them. The two
 * animated forms share Animate, and width changes go through SetWidth, which keeps the layout
 * element and the mask equal.
 */
#include "game/menu/bottom_menu_button.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

namespace zorvik {

void BottomMenuButton::Awake() {
    if (RectTransform* rect = rectTransform.Get()) _startWidth = rect->Width();
}

float BottomMenuButton::CurrentWidth() const {
    // Animations start from this width, so a tab pressed halfway through a collapse grows from
    // where it is instead of jumping.
    const LayoutElement* element = layoutElement.Get();
    return element ? element->preferredWidth : _startWidth;
}

void BottomMenuButton::Show() {
    if (_showTween) _showTween.Kill();
    _showTween = Animate(preferredWidth, 100, 1);
}

void BottomMenuButton::Hide() {
    if (_hideTween) _hideTween.Kill();
    _hideTween = Animate(_startWidth, 0, 0);
}

void BottomMenuButton::ShowStatic() {
    SetWidth(preferredWidth);
    SetIconY(100);
    if (Text* label = infoText.Get()) label->transform.SetLocalScale({1, 1, 1});
}

void BottomMenuButton::HideStatic() {
    SetWidth(_startWidth);
    SetIconY(0);
    if (Text* label = infoText.Get()) label->transform.SetLocalScale({0, 0, 0});
}

Sequence BottomMenuButton::Animate(float width, float iconY, float labelScale) {
    Sequence sequence = tween::MakeSequence();
    sequence.SetTarget(*this);
    const Ref<BottomMenuButton> self = this;
    // The step looks the tab up through the Ref each time and does nothing when that yields null.
    sequence.Append(tween::Value(CurrentWidth(), width, transitionDuration, [self](float value) {
        if (BottomMenuButton* tab = self.Get()) tab->SetWidth(value);
    }));
    // Joined to the width tween, icon and label move alongside it; either may be absent.
    if (Image* image = icon.Get())
        sequence.Join(tween::LocalMoveY(image->transform, iconY, transitionDuration));
    if (Text* label = infoText.Get())
        sequence.Join(tween::Scale(label->transform, labelScale, transitionDuration));
    return sequence;
}

void BottomMenuButton::SetWidth(float width) {
    if (LayoutElement* element = layoutElement.Get()) element->preferredWidth = width;
    if (LayoutElement* clip = mask.Get()) clip->preferredWidth = width;
}

void BottomMenuButton::SetIconY(float y) {
    Image* image = icon.Get();
    if (!image) return;
    Vec3 position = image->transform.LocalPosition();
    position.y = y;
    image->transform.SetLocalPosition(position);
}

}  // namespace zorvik
