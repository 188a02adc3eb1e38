/*
 * Builds a grid icon for each authored upgrade, runs the roulette over the icons as a coroutine
 * and hands the last icon picked to the result card. The button rests from the press until the
 * card reports that it closed, or until the page is shown again with no roulette running. Levels
 * are not kept here: they are read through the card's reference to the saved levels.
 */
#include "game/menu/upgrade_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/services/localization.h"
#include "game/menu/upgrade_save_data.h"
#include "game/ui/extension_method.h"

namespace zorvik {

void UpgradePanel::Awake() {
    if (Button* button = upgradeButton.Get()) {
        button->onClick.Subscribe(this, &UpgradePanel::SelectUpgrade);
        ExtensionMethod::PlayButtonClickSound(*button);
    }
    if (UpgradeResultPanel* card = upgradeResultPanel.Get()) {
        card->HideStatic();
        card->OnPanelStateChanged.Subscribe(this, &UpgradePanel::OnCardStateChanged);
    }
    if (!upgradeData || !upgradeItemPrefab) return;
    Transform* grid = parent.Get();
    for (const auto& [type, info] : upgradeData->upgradeInfos) {
        UpgradeItem& item = upgradeItemPrefab.Instantiate(gameObject.scene, grid);
        item.SetItem(info);
        item.HideFocus();
        upgradeItems.push_back(&item);
    }
}

void UpgradePanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    // A roulette cut short by leaving the page leaves no frame behind.
    if (!IsRolling()) {
        for (const Ref<UpgradeItem>& item : upgradeItems)
            if (UpgradeItem* i = item.Get()) i->HideFocus();
        // A roulette cut short never opened the card, so no closing would come to wake the button.
        SetButtonResting(false);
    }
    RefreshLevels();
}

void UpgradePanel::SelectUpgrade() {
    if (IsRolling() || upgradeItems.empty()) return;
    SetButtonResting(true);
    _roulette = StartRoutine(*this, Roulette());
}

// The grid must not be empty: SelectUpgrade turns an empty one away before the roulette starts.
UpgradeItem* UpgradePanel::RandomItem() const {
    return upgradeItems[std::size_t(Random::Range(0, int(upgradeItems.size())))].Get();
}

Routine UpgradePanel::Roulette() {
    UpgradeItem* item = nullptr;
    for (int pick = 1; pick <= kPicks; ++pick) {
        item = RandomItem();
        if (!item) co_return;
        item->ShowFocus();
        co_await routine::WaitSeconds(kPickTime);
        // The last pick keeps its frame for the blinks. When the same icon is picked twice
        // running, its frame goes off and on without a wait between, so it seems to stay.
        if (pick < kPicks) item->HideFocus();
    }
    for (int blink = 0; blink < kBlinks; ++blink) {
        co_await routine::WaitSeconds(kBlinkTime);
        item->HideFocus();
        co_await routine::WaitSeconds(kBlinkTime);
        item->ShowFocus();
    }
    // The waits from press to card add up to 16 x 0.17 + 4 x 2 x 0.12 + 0.5 = 4.18 seconds.
    co_await routine::WaitSeconds(kRevealDelay);
    if (UpgradeResultPanel* card = upgradeResultPanel.Get()) card->Show(*item);
    item->HideFocus();
    // Must follow Show, which raises the win that lifts the saved level; read earlier, the grid
    // would show the old one.
    RefreshLevels();
}

void UpgradePanel::OnCardStateChanged(bool open) {
    if (!open) SetButtonResting(false);
}

void UpgradePanel::SetButtonResting(bool resting) {
    if (Button* button = upgradeButton.Get()) button->interactable = !resting;
}

void UpgradePanel::RefreshLevels() {
    const UpgradeResultPanel* card = upgradeResultPanel.Get();
    const UpgradeSaveData* levels = card ? card->upgradeSaveData.Get() : nullptr;
    for (const Ref<UpgradeItem>& ref : upgradeItems) {
        UpgradeItem* item = ref.Get();
        if (!item || !item->levelText || !item->upgradeInfo) continue;
        const int level = levels ? levels->GetUpgradeSaveItem(item->upgradeInfo->upgradeType) : 0;
        item->levelText->text =
            Localization::Translate("Lv {level}", "Lv {level}", {{"level", std::to_string(level)}});
    }
}

}  // namespace zorvik
