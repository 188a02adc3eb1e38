#include "game/menu/tab_badge.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/routine/routine_runner.h"

namespace zorvik {

void TabBadge::OnEnable() {
    // The routine ends by itself when the bar goes inactive and starts again when it comes back.
    StartRoutine(*this, Ticker());
}

Routine TabBadge::Ticker() {
    for (;;) {
        Refresh();
        co_await routine::WaitRealSeconds(1.0f);
    }
}

void TabBadge::Refresh() {
    const int waiting = count ? count() : 0;
    if (GameObject* shown = dot.Get(); shown && shown->IsActiveSelf() != (waiting > 0))
        shown->SetActive(waiting > 0);
    // More than nine reads as 9+, which the dot has room for.
    const std::string text = waiting > 9 ? "9+" : std::to_string(waiting);
    if (Text* number = countText.Get(); number && waiting > 0 && number->text != text)
        number->text = text;
}

}  // namespace zorvik
