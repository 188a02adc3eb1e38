/*
 * Turns moments in the retention features into sound requests and a haptic pulse through the
 * game's shared controllers.
 */
#include "game/retention/retention_feedback.h"

#include "game/feedback/audio_controller.h"
#include "game/feedback/haptic_manager.h"

namespace zorvik::retention {

namespace {

// Without an AudioController the sound is skipped.
void Play(AudioType type) {
    if (AudioController* audio = AudioController::Instance()) audio->RequestAudio(type);
}

}  // namespace

void PopupOpened() {
    Play(AudioType::PanelOpen);
}

void PopupClosed() {
    Play(AudioType::PanelClose);
}

void RewardPaid() {
    HapticManager::Haptic(HapticType::Success);
}

}  // namespace zorvik::retention
