#pragma once
// The retention features of the main scene with their authored values from content/retention/:
// the three buttons on the menu's main page, their pop-ups, the notifications with their banner,
// and the rating prompt. The scene assembly calls it once, before the scene starts, and hands the
// objects to the feature switches.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/retention/daily_missions_data.h"
#include "game/retention/login_reward.h"
#include "game/retention/retention_settings.h"
#include "game/retention/wheel_data.h"
#include "game/util/content_errors.h"

namespace zorvik {

class DailyMissionsController;
class LoginRewardsController;
class MainMenu;
class NotificationBanner;
class NotificationManager;
class RateUsPanel;
class WheelController;

struct RetentionSetup {
    std::string contentDir;
    MainMenu* mainMenu = nullptr;
    // The menu's left column, where the buttons go.
    RectTransform* menuColumn = nullptr;
    // The canvas above the screens, where the pop-ups go.
    Transform* overlay = nullptr;
};

struct Retention {
    LoginRewardsController* loginRewards = nullptr;
    GameObject* loginRewardsButton = nullptr;
    WheelController* wheel = nullptr;
    GameObject* wheelButton = nullptr;
    DailyMissionsController* dailyMissions = nullptr;
    GameObject* dailyMissionsButton = nullptr;
    NotificationManager* notificationManager = nullptr;
    NotificationBanner* notificationBanner = nullptr;
    RateUsPanel* rateUsPanel = nullptr;
    // Authored files that could not be used, one line each; nothing is built then.
    std::vector<std::string> fatalErrors;
};

// The features' authored tables under `contentDir`/retention/, each read by its reader; every
// problem goes to `errors` with its file's path and the field (the content check reads them the
// same way).
struct RetentionContent {
    std::optional<DailyMissionsData> missions;
    std::optional<LoginRewardsData> login;
    std::optional<WheelData> wheel;
    std::optional<NotificationSettings> notifications;
    std::optional<RatingSettings> rating;
};
RetentionContent LoadRetentionContent(const std::string& contentDir, ContentErrors& errors);

Retention BuildRetention(Scene& scene, const RetentionSetup& setup);

}  // namespace zorvik
