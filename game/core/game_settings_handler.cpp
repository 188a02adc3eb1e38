/*
 * Turns the feature switches into changes of the scene, in one pass in Awake. Features that are
 * off lose their objects, the sound or the bottom menu, while the language is set whether
 * localization is on or off. Nothing here activates an object, so one that was authored inactive
 * stays so even with its switch on. Without gameSettings the scene is left untouched.
 */
#include "game/core/game_settings_handler.h"

#include <initializer_list>

#include "engine/services/localization.h"
#include "engine/services/localization_component.h"
#include "game/core/bottom_menu_switch.h"
#include "game/core/game_settings.h"
#include "game/feedback/audio_controller.h"

namespace zorvik {

namespace {

void DeactivateIfOff(bool isActive, std::initializer_list<GameObject*> objects) {
    if (isActive) return;
    // Missing references are skipped one by one, so a feature without its button still has its
    // panel switched off.
    for (GameObject* object : objects)
        if (object) object->SetActive(false);
}

}  // namespace

void GameSettingsHandler::Awake() {
    if (!gameSettings) return;
    const GameSettings& settings = *gameSettings;
    ApplyFeatureObjects(settings);
    ApplyLocalization(settings);
    if (!settings.isAudioServiceActive && audioController) audioController->Disable();
    ApplyBottomMenu(settings);
}

void GameSettingsHandler::ApplyFeatureObjects(const GameSettings& settings) {
    DeactivateIfOff(settings.isLeaderboardActive, {leaderboard, leaderboardButton});
    DeactivateIfOff(settings.isNotificationActive, {notificationManager});
    DeactivateIfOff(settings.isWheelOfFortuneActive, {wheelOfFortuneButton, wheelOfFortune});
    DeactivateIfOff(settings.isDailyRewardActive, {dailyReward, dailyRewardButton});
    DeactivateIfOff(settings.isLoginRewardActive, {loginReward, loginRewardButton});
    DeactivateIfOff(settings.isGemActive, {gemPanel});
    DeactivateIfOff(settings.isRatingActive, {rateUsPanel});
}

void GameSettingsHandler::ChooseLanguage(const GameSettings& settings,
                                         LocalizationComponent* localization) {
    const auto mode = settings.isLocalizationActive ? Localization::DetectionMode::DeviceLocale
                                                    : Localization::DetectionMode::None;
    // Goes through the component when there is one, and otherwise straight to Localization, so the
    // mode is set in a scene without the component too.
    if (localization)
        localization->SetDetectionMode(mode);
    else
        Localization::SetDetectionMode(mode);
    // With localization off, the language is set outright, after the mode, and not left to
    // detection.
    if (!settings.isLocalizationActive)
        Localization::SetCurrentLanguage(Localization::kDefaultLanguage);
}

void GameSettingsHandler::ApplyLocalization(const GameSettings& settings) {
    // The language is chosen first, while the component's object has not yet been deactivated.
    ChooseLanguage(settings, localization);
    if (!settings.isLocalizationActive && localization) localization->gameObject.SetActive(false);
}

void GameSettingsHandler::ApplyBottomMenu(const GameSettings& settings) {
    if (settings.isBottomMenuActive || !bottomMenu) return;
    // Looked up before the bar is deactivated. DisablePanel then runs with the bar already
    // inactive, so an implementation must not count on its object being active.
    BottomMenuSwitch* menu = bottomMenu->GetComponentInChildren<BottomMenuSwitch>(true);
    bottomMenu->SetActive(false);
    if (menu) menu->DisablePanel();
}

}  // namespace zorvik
