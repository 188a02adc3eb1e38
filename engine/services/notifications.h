#pragma once
// Local notifications on the device: channels, and notifications scheduled by id at a local date
// and time. This is the in-process backend (the desktop has no notification tray of its own): the
// schedule is kept in the store, so it outlives the run as a phone's would, and a notification
// whose time has come is moved to the shown list by DeliverDue(), which the developer console and
// tests call. A time already past is shown at the next DeliverDue().

#include <string>
#include <vector>

#include "engine/core/clock.h"

namespace zorvik {

class Notifications {
public:
    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        int importance = 3;  // the platform's default importance
        bool showBadge = false;
        bool enableLights = false;
        bool enableVibration = false;
        std::vector<long> vibrationPattern;
        bool canBypassDnd = false;
        int lockScreenVisibility = 0;  // private
        friend bool operator==(const Channel&, const Channel&) = default;
    };

    struct Notification {
        int id = 0;
        std::string channelId;
        std::string title;
        std::string text;
        std::string smallIcon;
        std::string largeIcon;
        DateTime fireTime;  // whole seconds, like every stored date
        friend bool operator==(const Notification&, const Notification&) = default;
    };

    // Registers (or updates) a channel.
    static void RegisterChannel(const Channel& channel);
    static std::vector<Channel> Channels();

    // Schedules on a registered channel; a notification with the same id is replaced. False, with
    // a warning, when the channel is unknown.
    static bool Send(const Notification& notification);
    static void Cancel(int id);
    // Cancels every notification of the app, scheduled and shown.
    static void CancelAll();
    // Scheduled notifications, earliest first.
    static std::vector<Notification> Pending();
    // Moves every notification due at `now` to the shown list; returns those.
    static std::vector<Notification> DeliverDue(DateTime now);
    static std::vector<Notification> Shown();
    // One line per pending notification, for the developer console.
    static std::string Describe();
};

}  // namespace zorvik
