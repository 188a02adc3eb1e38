#pragma once
// The retention features' pop-ups and their controllers, with the authored values, as a designer
// would lay them out. Each is built active on `overlay` (the canvas above the screens) so that it
// wakes with the scene; its controller then closes it.

#include "engine/core/scene.h"
#include "game/retention/daily_missions_controller.h"
#include "game/retention/login_rewards_controller.h"
#include "game/retention/notification_banner.h"
#include "game/retention/rate_us_panel.h"
#include "game/retention/retention_menu_buttons.h"
#include "game/retention/retention_settings.h"
#include "game/retention/wheel_controller.h"

namespace zorvik {

class MainMenu;

namespace retention {

DailyMissionsController& BuildDailyMissionsPopup(Transform& overlay, const DailyMissionsData& data,
                                                 MainMenu* mainMenu, const MenuButton& button);
LoginRewardsController& BuildLoginRewardsPopup(Transform& overlay, const LoginRewardsData& data,
                                               MainMenu* mainMenu, const MenuButton& button);
// The card template of the login-rewards popup.
Template<LoginRewardItem> LoginRewardCard();
WheelController& BuildWheelPopup(Transform& overlay, const WheelData& data, MainMenu* mainMenu,
                                 const MenuButton& button);

RateUsPanel& BuildRateUsPanel(Transform& overlay, const RatingSettings& settings);

NotificationBanner& BuildNotificationBanner(Transform& overlay);

}  // namespace retention
}  // namespace zorvik
