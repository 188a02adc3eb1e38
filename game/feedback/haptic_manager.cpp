/*
 * Asks the game manager again on each pulse, so a changed vibration setting takes effect at the
 * next one.
 */
#include "game/feedback/haptic_manager.h"

#include "game/core/game_manager.h"

namespace zorvik {

bool HapticManager::IsVibrationEnabled() {
    return GameManager::IsVibrationEnabled();
}

void HapticManager::Haptic(HapticType type) {
    if (IsVibrationEnabled()) HapticsService::Play(type);
}

}  // namespace zorvik
