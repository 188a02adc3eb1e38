#pragma once
// The one gate for vibration: every pulse of the game goes through here and is dropped while the
// player has vibration switched off.

#include "engine/services/haptics_service.h"

namespace zorvik {

class HapticManager {
public:
    HapticManager() = delete;

    // One pulse of `type`, when vibration is on.
    static void Haptic(HapticType type);
    // The game manager's vibration switch.
    static bool IsVibrationEnabled();
};

}  // namespace zorvik
