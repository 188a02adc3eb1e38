#pragma once
// Applies the build's feature switches once, when the scene starts: the objects of every feature
// that is switched off are deactivated before their own components wake (creation order -500).

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace zorvik {

struct GameSettings;
class LocalizationComponent;
class AudioController;

class GameSettingsHandler : public Component {
public:
    // Authored references; any of them may be missing, and is then skipped.
    const GameSettings* gameSettings = nullptr;
    GameObject* leaderboard = nullptr;
    GameObject* leaderboardButton = nullptr;
    GameObject* notificationManager = nullptr;
    GameObject* wheelOfFortune = nullptr;
    GameObject* wheelOfFortuneButton = nullptr;
    GameObject* dailyReward = nullptr;
    GameObject* dailyRewardButton = nullptr;
    GameObject* loginReward = nullptr;
    GameObject* loginRewardButton = nullptr;
    GameObject* gemPanel = nullptr;
    GameObject* rateUsPanel = nullptr;
    GameObject* bottomMenu = nullptr;
    LocalizationComponent* localization = nullptr;
    AudioController* audioController = nullptr;

    int ExecutionOrder() const override { return -500; }

    // Sets the language the settings choose, through `localization` when there is one: the
    // device's when localization is on, the default language when it is off.
    static void ChooseLanguage(const GameSettings& settings, LocalizationComponent* localization);

protected:
    void Awake() override;

private:
    void ApplyFeatureObjects(const GameSettings& settings);
    void ApplyLocalization(const GameSettings& settings);
    void ApplyBottomMenu(const GameSettings& settings);
};

}  // namespace zorvik
