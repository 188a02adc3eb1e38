#pragma once
// Shown when the game cannot go on without a connection; retrying hands back to the game manager.

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/ui/ui_panel.h"

namespace zorvik {

class NoConnectionPanel : public UIPanel {
public:
    Ref<Button> retryConnectionButton;

    void RetryConnection();

protected:
    void Awake() override;
};

}  // namespace zorvik
