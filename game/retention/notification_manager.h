#pragma once
// The game's local notifications: a come-back reminder set at every launch, a notice that the
// free wheel spin is ready (after each spin) and one that the next login reward is ready (when the
// login rewards start and after each claim), all on the one channel the game registers at launch.
// Each launch starts from a clean slate: whatever was scheduled before is cancelled. What fell due
// while the game was closed is kept for the in-game banner first.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/services/notifications.h"

namespace zorvik {

class NotificationManager : public Component {
public:
    // Also the notifications' ids.
    enum class NotificationType { Default = 100, Login = 101, FreeWheel = 102 };

    std::string notificationTitle;
    std::string notificationText;
    // Delay of the come-back reminder after launch.
    int hours = 24;

    static constexpr const char* kChannelName = "Zorvik Channel";
    static constexpr const char* kChannelDescription = "Generic notifications";
    static constexpr const char* kSmallIcon = "icon_0";
    static constexpr const char* kLargeIcon = "icon_1";

    // Ahead of the login rewards, which ask for their notice when they start.
    int ExecutionOrder() const override { return -100; }

    // Cancels everything of the app, then registers the game's channel.
    void CreateAndroidChannel();
    void SendAndroidNotification(const std::string& title, const std::string& text, int hours,
                                 NotificationType notificationType);
    void AddFreeSpinNotification(Vec3 timeSpan);
    void AddFreeLoginRewardNotification(Vec3 timeSpan);

    const std::string& ChannelId() const { return _channelId; }
    // The notifications that had fallen due by this launch, earliest first.
    const std::vector<Notifications::Notification>& DueAtLaunch() const { return _dueAtLaunch; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Replaces the notification of `type` with one firing `timeSpan` (hours, minutes, seconds)
    // from now.
    void Replace(NotificationType type, const char* title, Vec3 timeSpan);
    void Send(const std::string& title, const std::string& text, DateTime fireTime,
              NotificationType type);

    std::string _channelId = "zorvik_1";
    std::vector<Notifications::Notification> _dueAtLaunch;
};

}  // namespace zorvik
