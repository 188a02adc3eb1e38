#pragma once
// The card at the end of a bonus run: the coins picked up, the gold they and the finish are worth
// (already saved when the finish was reached), and a button that flies it into the counter.

#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ui/ui_panel.h"

namespace zorvik {

class BonusRunResultPanel : public UIPanel {
public:
    Ref<Text> coinsText;
    Ref<Text> rewardText;
    Ref<Button> collectButton;
    Ref<RectTransform> card;

    // Shows the card for a run that picked up `coins` and paid `reward`.
    void ShowResult(int coins, int reward);

    void OnShowPanel() override;
};

}  // namespace zorvik
