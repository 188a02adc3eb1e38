#pragma once
// The daily puzzle's row on the event page: what today's win pays and the streak, or, once won,
// the time to the next puzzle; its button makes today's stage and plays it straight from the
// menu. A win pays the day's gold in the frame it is won, on top of the usual level reward, and
// leaves the saved level where it was.

#include "game/menu/event_panel.h"

namespace zorvik {

void AddDailyPuzzleEntry(EventPanel& events);
// Starts today's puzzle from the menu; false when the menu is not up or no stage could be made.
bool StartDailyPuzzle();

}  // namespace zorvik
