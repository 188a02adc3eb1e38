/*
 * Fills the card from the icon the roulette stopped on and raises the win between two readings of
 * the upgrade's value, so that both can be shown. Each opening locks the card, and a delayed call
 * unlocks it and brings up the hint. Only then does a touch close the card and tell the listeners,
 * among them the page that wakes its button.
 */
#include "game/menu/upgrade_result_panel.h"

#include "engine/core/game_object.h"
#include "engine/services/localization.h"
#include "engine/tween/tween.h"
#include "engine/ui/sprite_atlas.h"
#include "game/menu/upgrade_save_data.h"
#include "game/retention/retention_feedback.h"

namespace zorvik {

void UpgradeResultPanel::Show(UpgradeItem& lastItem) {
    // An icon that shows no upgrade wins nothing, and no card opens that could not say what.
    const UpgradeData::UpgradeInfo* info = lastItem.upgradeInfo;
    if (!info) return;
    gameObject.SetActive(true);
    if (Animator* opening = animator.Get()) opening->Play("Open", 0);
    if (Image* image = upgradeImage.Get()) {
        image->preserveAspect = true;
        image->sprite = SpriteAtlas::Default().Find(info->icon);
    }
    if (Text* title = upgradeText.Get())
        title->text = Localization::Translate(info->name, info->name);
    if (Text* description = upgradeDescription.Get())
        description->text = Localization::Translate(info->description, info->description);

    const UpgradeItem::UpgradeType type = info->upgradeType;
    UpgradeSaveData* levels = upgradeSaveData.Get();
    const float before = levels ? levels->GetCurrentValueOfUpgradeSaveItem(type) : 0;
    // UpgradeSaveData adds the level in answer to this, so it has to stand between the readings:
    // with start value 10, increase 2 and level 3, before is 16 and after is 18. Without saved
    // levels both are 0.
    OnItemUpgraded.Raise(type);
    const float after = levels ? levels->GetCurrentValueOfUpgradeSaveItem(type) : 0;
    if (Text* text = oldValueText.Get()) text->text = info->PrintValue(before);
    if (Text* text = newValueText.Get()) text->text = info->PrintValue(after);
    OnPanelStateChanged.Raise(true);
    retention::PopupOpened();
    retention::RewardPaid();

    _canExit = false;
    if (GameObject* hint = closeHint.Get()) hint->SetActive(false);
    // An unlock still pending from an earlier opening would end this one's lock too soon.
    tween::Kill(*this);
    tween::DelayedCall(
        kExitLock, [this] { AllowExit(); }, /*unscaled=*/true)
        .SetTarget(*this);
}

void UpgradeResultPanel::AllowExit() {
    _canExit = true;
    if (GameObject* hint = closeHint.Get()) hint->SetActive(true);
}

// Unlike a touch, this hides the card without raising a state change, so the page can call it
// while setting up.
void UpgradeResultPanel::HideStatic() {
    _canExit = false;
    gameObject.SetActive(false);
}

bool UpgradeResultPanel::IsOpen() const {
    return gameObject.IsActiveSelf();
}

void UpgradeResultPanel::OnPointerDown(PointerEventData&) {
    if (!_canExit) return;
    // Locking again at once keeps a further touch from raising the closing twice.
    _canExit = false;
    gameObject.SetActive(false);
    OnPanelStateChanged.Raise(false);
    retention::PopupClosed();
}

}  // namespace zorvik
