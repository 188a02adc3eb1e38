#include "game/feedback/haptic_manager.h"

#include "engine/store/player_prefs.h"
#include "game/core/player_pref_keys.h"

namespace zorvik {

bool HapticManager::IsVibrationEnabled() {
    return PlayerPrefs::GetInt(PlayerPrefKeys::IsVibrationEnabled, 1) == 1;
}

void HapticManager::Haptic(HapticType type) {
    if (IsVibrationEnabled()) HapticsService::Play(type);
}

}  // namespace zorvik
