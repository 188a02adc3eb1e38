#include "game/ui/ui_panel.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

namespace zorvik {

void UIPanel::ShowPanel() {
    _isShown = true;
    OnShowPanel();
    OnPanelShown.Raise();
}

void UIPanel::HidePanel(bool faded) {
    _isShown = false;
    OnHidePanel(faded);
    OnPanelHidden.Raise();
}

void UIPanel::OnShowPanel() {
    gameObject.SetActive(true);
    SetInteractions();
}

void UIPanel::OnHidePanel(bool) {
    zorvik::CanvasGroup& group = CanvasGroup();
    group.interactable = false;
    group.blocksRaycasts = false;
    gameObject.SetActive(false);
}

void UIPanel::SetInteractions() {
    zorvik::CanvasGroup& group = CanvasGroup();
    group.interactable = true;
    group.blocksRaycasts = true;
}

zorvik::CanvasGroup& UIPanel::CanvasGroup() {
    if (!_canvasGroup) _canvasGroup = GetComponent<zorvik::CanvasGroup>();
    // A panel built without a group still needs the switches to show and hide.
    if (!_canvasGroup) _canvasGroup = &gameObject.AddComponent<zorvik::CanvasGroup>();
    return *_canvasGroup;
}

RectTransform& UIPanel::PanelRect() {
    return RectTransform::Ensure(gameObject);
}

void UIPanel::MovePanel(UIMoveDirection direction) {
    // The slide writes -e into the anchored x, so "from" and "to" are the negated start and end.
    const float w = PanelRect().Width();
    float from = 0, to = 0;
    switch (direction) {
        case UIMoveDirection::LeftIn:
            from = -w;
            break;
        case UIMoveDirection::RightIn:
            from = w;
            break;
        case UIMoveDirection::LeftOut:
            to = -w;
            break;
        case UIMoveDirection::RightOut:
            to = w;
            break;
    }
    RectTransform* rect = &PanelRect();
    tween::Value(from, to, 0.25f, [rect](float e) {
        rect->SetAnchoredPosition({-e, 0});
    }).SetTarget(*this);
}

}  // namespace zorvik
