#pragma once
// What the player hears and feels from the retention features: a pop-up's open and close sounds,
// and a pulse when a reward is paid (dropped while vibration is off).

namespace zorvik::retention {

void PopupOpened();
void PopupClosed();
void RewardPaid();

}  // namespace zorvik::retention
