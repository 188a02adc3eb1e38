#include "game/retention/retention_builder.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_theme.h"
#include "game/retention/notification_manager.h"
#include "game/retention/retention_popups.h"

namespace zorvik {

namespace {

// What every authored file of the features gives, all read before anything is built.
struct Content {
    std::optional<DailyMissionsData> missions;
    std::optional<LoginRewardsData> login;
    std::optional<WheelData> wheel;
    std::optional<NotificationSettings> notifications;
    std::optional<RatingSettings> rating;
};

template <class T, class Loader>
std::optional<T> LoadOne(const std::string& dir, const char* name, Loader load,
                         std::vector<std::string>& fatal) {
    ContentErrors errors;
    std::optional<T> loaded = load(dir + "/retention/" + name, errors, name);
    errors.Log();
    if (!loaded || errors.HasErrors()) {
        fatal.push_back(errors.Summary());
        return std::nullopt;
    }
    return loaded;
}

Content LoadContent(const std::string& dir, std::vector<std::string>& fatal) {
    Content content;
    content.missions =
        LoadOne<DailyMissionsData>(dir, "daily_missions.json", &DailyMissionsData::Load, fatal);
    content.login =
        LoadOne<LoginRewardsData>(dir, "login_rewards.json", &LoginRewardsData::Load, fatal);
    content.wheel = LoadOne<WheelData>(dir, "wheel.json", &WheelData::Load, fatal);
    content.notifications = LoadOne<NotificationSettings>(dir, "notifications.json",
                                                          &NotificationSettings::Load, fatal);
    content.rating = LoadOne<RatingSettings>(dir, "rating.json", &RatingSettings::Load, fatal);
    return content;
}

NotificationManager& BuildNotifications(Scene& scene, const NotificationSettings& settings) {
    NotificationManager& manager =
        scene.CreateGameObject("NotificationManager").AddComponent<NotificationManager>();
    manager.notificationTitle = settings.notificationTitle;
    manager.notificationText = settings.notificationText;
    manager.hours = settings.hours;
    return manager;
}

}  // namespace

Retention BuildRetention(Scene& scene, const RetentionSetup& setup) {
    Retention result;
    const Content content = LoadContent(setup.contentDir, result.fatalErrors);
    if (!result.fatalErrors.empty() || !setup.menuColumn || !setup.overlay) return result;
    namespace theme = ui::theme;
    using namespace retention;

    result.notificationManager = &BuildNotifications(scene, *content.notifications);
    RectTransform& column = BuildMenuColumn(*setup.menuColumn);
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
