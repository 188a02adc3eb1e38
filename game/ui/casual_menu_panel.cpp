#include "game/ui/casual_menu_panel.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

namespace zorvik {

void CasualMenuPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    if (!tapToStartText) return;
    tapToStartText->gameObject.SetActive(false);
    // Each show waits on its own: an earlier call still pending brings the hint back early.
    const Ref<Text> hint = tapToStartText;
    tween::DelayedCall(kTapToStartDelay, [hint] {
        if (Text* text = hint.Get()) text->gameObject.SetActive(true);
    }).SetTarget(*this);
}

}  // namespace zorvik
