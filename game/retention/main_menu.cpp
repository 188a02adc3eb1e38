#include "game/retention/main_menu.h"

namespace zorvik {

void MainMenu::OnEnable() {
    // A deactivated object has stopped the previous ticker already; a fresh one starts counting
    // from this frame.
    _ticker = StartRoutine(*this, Ticker());
}

Routine MainMenu::Ticker() {
    for (;;) {
        onMainMenuUpdatePerSecond.Raise();
        co_await routine::WaitRealSeconds(1.0f);
    }
}

}  // namespace zorvik
