#pragma once
// The day's timers of the features that bring the player back, as rows of the event page: the
// login reward, the free spin and the daily missions, each read through its controller's queries
// and opening its popup. A feature switched off for the build takes its row with it.

#include "game/menu/event_panel.h"
#include "game/retention/retention_builder.h"

namespace zorvik {

void AddDailyEventEntries(EventPanel& events, const Retention& retention);

}  // namespace zorvik
