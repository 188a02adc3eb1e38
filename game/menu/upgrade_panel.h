#pragma once
// The upgrades screen: a grid with an icon for each upgrade and the button that runs the roulette.
// A focus frame jumps between random icons sixteen times, blinks on the last one and the result
// card then shows the upgrade won. The press costs nothing. While a roulette runs the button rests,
// so that a second press cannot win an upgrade the card never shows.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/menu/upgrade_data.h"
#include "game/menu/upgrade_item.h"
#include "game/menu/upgrade_result_panel.h"
#include "game/ui/ui_panel.h"

namespace zorvik {

class UpgradePanel : public UIPanel {
public:
    Ref<Button> upgradeButton;
    const UpgradeData* upgradeData = nullptr;
    // Filled when the grid is built.
    std::vector<Ref<UpgradeItem>> upgradeItems;
    // The grid's container.
    Ref<Transform> parent;
    Template<UpgradeItem> upgradeItemPrefab;
    Ref<UpgradeResultPanel> upgradeResultPanel;

    // Seconds of game time.
    static constexpr int kPicks = 16;
    static constexpr float kPickTime = 0.17f;
    static constexpr int kBlinks = 4;
    static constexpr float kBlinkTime = 0.12f;
    static constexpr float kRevealDelay = 0.5f;

    // The button's press: starts the roulette.
    void SelectUpgrade();
    bool IsRolling() const { return _roulette.IsRunning(); }
    // Each icon's level under it.
    void RefreshLevels();

    void OnShowPanel() override;

protected:
    void Awake() override;

private:
    Routine Roulette();
    UpgradeItem* RandomItem() const;
    void SetButtonResting(bool resting);
    void OnCardStateChanged(bool open);

    RoutineHandle _roulette;
};

}  // namespace zorvik
