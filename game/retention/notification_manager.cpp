/*
 * Schedules the game's reminders through Notifications. Awake subscribes to the free-spin and
 * login events, keeps what fell due, clears the rest and sets the general reminder. Later events
 * go through Replace, which turns a time span into a fire time and swaps the reminder of that
 * type.
 */
#include "game/retention/notification_manager.h"

#include "engine/services/localization.h"
#include "game/core/event_manager.h"

namespace zorvik {

namespace {

constexpr const char* kComeBackText = "Come back and get your reward";

}  // namespace

// CreateAndroidChannel cancels everything scheduled so far, so free-spin and login requests have
// to come after this has run, or their reminders are lost.
void NotificationManager::Awake() {
    EventManager::FreeSpinReadyWhen.Subscribe(this, &NotificationManager::AddFreeSpinNotification);
    EventManager::LoginRewardWhen.Subscribe(this,
                                            &NotificationManager::AddFreeLoginRewardNotification);
    // Taken before the clean slate wipes them: the banner shows what the player missed.
    _dueAtLaunch = Notifications::DeliverDue(Clock::Now());
    CreateAndroidChannel();
    // Set anew at each launch, so its delay counts from the latest one.
    SendAndroidNotification(notificationTitle, notificationText, hours, NotificationType::Default);
}

void NotificationManager::OnDestroy() {
    EventManager::FreeSpinReadyWhen.UnsubscribeAll(this);
    EventManager::LoginRewardWhen.UnsubscribeAll(this);
}

void NotificationManager::CreateAndroidChannel() {
    Notifications::CancelAll();
    Notifications::Channel channel;
    channel.id = _channelId;
    channel.name = kChannelName;
    channel.description = kChannelDescription;
    Notifications::RegisterChannel(channel);
}

void NotificationManager::Send(const std::string& title, const std::string& text, DateTime fireTime,
                               NotificationType type) {
    Notifications::Notification notification;
    // The type doubles as the id, which is how Replace finds the earlier notification of the same
    // type to cancel.
    notification.id = int(type);
    notification.channelId = _channelId;
    // In the player's language as it is when the notification is set.
    notification.title = Localization::Translate(title, title);
    notification.text = Localization::Translate(text, text);
    notification.smallIcon = kSmallIcon;
    notification.largeIcon = kLargeIcon;
    notification.fireTime = fireTime;
    Notifications::Send(notification);
}

void NotificationManager::SendAndroidNotification(const std::string& title, const std::string& text,
                                                  int delayHours,
                                                  NotificationType notificationType) {
    Send(title, text, Clock::Now().AddHours(delayHours), notificationType);
}

// The span carries hours in x, minutes in y and seconds in z: (18, 26, 40) fires 18 hours and 1560
// + 40 seconds from now. Cancelling by type leaves the other reminders in place.
void NotificationManager::Replace(NotificationType type, const char* title, Vec3 timeSpan) {
    const DateTime fireTime = Clock::Now()
                                  .AddSeconds(timeSpan.z)
                                  .AddSeconds(double(timeSpan.y) * 60.0)
                                  .AddHours(timeSpan.x);
    Notifications::Cancel(int(type));
    Send(title, kComeBackText, fireTime, type);
}

void NotificationManager::AddFreeSpinNotification(Vec3 timeSpan) {
    Replace(NotificationType::FreeWheel, "Free Wheel is Ready", timeSpan);
}

void NotificationManager::AddFreeLoginRewardNotification(Vec3 timeSpan) {
    Replace(NotificationType::Login, "Daily Login Reward is Ready", timeSpan);
}

}  // namespace zorvik
