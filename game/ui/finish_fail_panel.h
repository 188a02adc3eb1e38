#pragma once
// The screen after a lost stage: the fail sound, a retry that brings the same level back behind
// the menu, and (when the build allows it) a pass that skips the level.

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

    void OnShowPanel() override;

    void PassLevel();
    // Skips the level, then returns to the menu two frames later.
    void PassSuccess();

protected:
    void Awake() override;

private:
    void ReturnMenu();

    // Set from a pass until the screen shows again: a second tap in the two frames before the
    // menu comes must not skip a second level.
    bool _passing = false;
};

}  // namespace zorvik
