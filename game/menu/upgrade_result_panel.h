#pragma once
// The card that shows the upgrade the roulette won: its icon, name and description, and its value
// before and after the win, opening and closing with the pop-up sounds; the win is felt. Showing it raises the win, which the saved levels hear; a touch closes
// it, but not in the first half second, so the touch that happened to land as it opened does not.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/text.h"
#include "game/menu/upgrade_item.h"

namespace zorvik {

class UpgradeSaveData;

class UpgradeResultPanel : public Component, public PointerDownHandler {
public:
    // true when the card opens, false when it closes.
    Event<bool> OnPanelStateChanged;
    Event<UpgradeItem::UpgradeType> OnItemUpgraded;

    Ref<UpgradeSaveData> upgradeSaveData;
    Ref<Image> upgradeImage;
    Ref<Text> upgradeText;
    Ref<Text> upgradeDescription;
    // Plays the card's opening, the state "Open".
    Ref<Animator> animator;
    Ref<Text> oldValueText;
    Ref<Text> newValueText;
    // Shown once the card may be closed.
    Ref<GameObject> closeHint;

    // Seconds of real time before a touch closes the card.
    static constexpr float kExitLock = 0.5f;

    void Show(UpgradeItem& lastItem);
    void HideStatic();
    bool CanExit() const { return _canExit; }
    bool IsOpen() const;

    void OnPointerDown(PointerEventData& data) override;

private:
    void AllowExit();

    bool _canExit = false;
};

}  // namespace zorvik
