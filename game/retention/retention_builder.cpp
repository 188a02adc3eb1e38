/*
 * Reads the retention tables and, when they are usable, assembles the features in the scene.
 * BuildRetention loads the content, gives up early on a problem, and otherwise creates the
 * notification manager, the menu buttons, the pop-ups and the banner in that order. The returned
 * Retention holds plain pointers to what was made and does not own it.
 */
#include "game/retention/retention_builder.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_theme.h"
#include "game/retention/notification_manager.h"
#include "game/retention/retention_popups.h"

namespace zorvik {

namespace {

NotificationManager& BuildNotifications(Scene& scene, const NotificationSettings& settings) {
    NotificationManager& manager =
        scene.CreateGameObject("NotificationManager").AddComponent<NotificationManager>();
    manager.notificationTitle = settings.notificationTitle;
    manager.notificationText = settings.notificationText;
    manager.hours = settings.hours;
    return manager;
}

}  // namespace

// A failed reader does not stop the ones after it, so one pass gathers the problems of all five
// files. An optional may be empty on return, so look at errors before dereferencing.
RetentionContent LoadRetentionContent(const std::string& contentDir, ContentErrors& errors) {
    const std::string dir = contentDir + "/retention/";
    RetentionContent content;
    content.missions = DailyMissionsData::Load(dir + "daily_missions.json", errors);
    content.login = LoginRewardsData::Load(dir + "login_rewards.json", errors);
    content.wheel = WheelData::Load(dir + "wheel.json", errors);
    content.notifications = NotificationSettings::Load(dir + "notifications.json", errors);
    content.rating = RatingSettings::Load(dir + "rating.json", errors);
    return content;
}

Retention BuildRetention(Scene& scene, const RetentionSetup& setup) {
    Retention result;
    ContentErrors errors;
    const RetentionContent content = LoadRetentionContent(setup.contentDir, errors);
    errors.Log();
    if (errors.HasErrors()) result.fatalErrors.push_back(errors.Summary());
    // Guards the dereferences of content below, relying on a reader that returns nothing having
    // reported an error. A missing column or overlay also returns an empty result, but adds no
    // fatal error.
    if (errors.HasErrors() || !setup.menuColumn || !setup.overlay) return result;
    namespace theme = ui::theme;
    using namespace retention;

    result.notificationManager = &BuildNotifications(scene, *content.notifications);
    RectTransform& column = BuildMenuColumn(*setup.menuColumn);
    // The buttons are made before the pop-ups because each of these three pop-up builders is
    // handed the button that belongs to it.
    const MenuButton login =
        BuildMenuButton(column, "LoginRewardsButton", "calendar", theme::kOrange);
    const MenuButton wheel = BuildMenuButton(column, "WheelButton", "wheel", theme::kPurple);
    const MenuButton missions =
        BuildMenuButton(column, "DailyMissionsButton", "missions", theme::kGreen);
    result.loginRewardsButton = &login.button.gameObject;
    result.wheelButton = &wheel.button.gameObject;
    result.dailyMissionsButton = &missions.button.gameObject;

    Transform& overlay = *setup.overlay;
    result.loginRewards = &BuildLoginRewardsPopup(overlay, *content.login, setup.mainMenu, login);
    result.wheel = &BuildWheelPopup(overlay, *content.wheel, setup.mainMenu, wheel);
    result.dailyMissions =
        &BuildDailyMissionsPopup(overlay, *content.missions, setup.mainMenu, missions);
    result.rateUsPanel = &BuildRateUsPanel(overlay, *content.rating);
    result.notificationBanner = &BuildNotificationBanner(overlay);
    result.notificationBanner->notificationManager = result.notificationManager;
    return result;
}

}  // namespace zorvik
