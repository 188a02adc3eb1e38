#pragma once
// The screen after a lost stage: the fail sound, a retry that brings the same level back behind
// the menu, and (when the build allows it) a pass that skips the level.
//
// A level played once in place of the saved one (the daily puzzle) is not the campaign's to
// skip: there the retry plays the same puzzle again at once, and the pass button, always shown,
// leaves for the menu with the saved level untouched.

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/ui/ui_panel.h"

namespace zorvik {

class FinishFailPanel : public UIPanel {
public:
    // Whether the pass button exists on this screen; read once, when the panel is created.
    bool skipButtonActive = true;
    Ref<Button> retryButton;
    Ref<Button> passButton;
    // The pass button's phrases: skipping a listed level, leaving a level played once.
    std::string passLabel = "Skip Level";
    std::string leaveLabel = "Back to Menu";

    void OnShowPanel() override;

    void Retry();
    void PassLevel();
    // Skips the level, then returns to the menu two frames later.
    void PassSuccess();

protected:
    void Awake() override;

private:
    void ReturnMenu();
    static bool IsOneOffLost();
    // Sets the pass button's words and presence for the level that was lost.
    void ShowPassFor(bool oneOff);

    // Set from a pass until the screen shows again: a second tap in the two frames before the
    // menu comes must not skip a second level.
    bool _passing = false;
};

}  // namespace zorvik
