#pragma once
// The promotion pop-up: the league left and the league reached, a short celebration, and a
// continue button that comes up half a second later so a tap meant for the climb does not close
// it. Closing it ends the leaderboard run.

#include "engine/core/ref.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/leaderboard/league_system.h"
#include "game/ui/ui_panel.h"

namespace zorvik {

class LeagueUpPanel : public UIPanel {
public:
    static constexpr const char* kLeagueUpState = "LeagueUp";
    static constexpr float kContinueDelay = 0.5f;

    Ref<Image> oldLeagueIcon;
    Ref<Image> newLeagueIcon;
    Ref<Text> oldLeagueName;
    Ref<Text> newLeagueName;
    Ref<Animator> animator;
    Ref<Button> continueButton;

    void UpgradeLeague(const LeagueSystem::LeagueData& oldLeague,
                       const LeagueSystem::LeagueData& newLeague);

protected:
    void Awake() override;

private:
    void Close() { HidePanel(true); }
};

}  // namespace zorvik
