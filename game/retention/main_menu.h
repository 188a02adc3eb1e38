#pragma once
// The menu's main page (the page the tab bar opens by default). While its object is active it
// runs a ticker that calls every subscriber once per second of real time, the first time in the
// frame the page comes up; the login rewards, the wheel and the daily missions refresh their
// timers from it, so their countdowns move even while the game is paused.

#include "engine/core/event.h"
#include "engine/routine/routine.h"
#include "game/ui/ui_panel.h"

namespace zorvik {

class MainMenu : public UIPanel {
public:
    // Raised once per real second while the page is active, subscribers in the order they came.
    Event<> onMainMenuUpdatePerSecond;

    bool IsTicking() const { return _ticker.IsRunning(); }

protected:
    void OnEnable() override;

private:
    Routine Ticker();

    RoutineHandle _ticker;
};

}  // namespace zorvik
