#pragma once
// The authored values of the notifications (content/retention/notifications.json: the come-back
// reminder's title, text and delay) and of the rating prompt (content/retention/rating.json:
// whether it shows the stars, the level it waits for, the number of stars).

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/util/content_errors.h"

namespace zorvik {

struct NotificationSettings {
    std::string notificationTitle = "We miss you!";
    std::string notificationText = "Your ships are waiting for you";
    int hours = 24;

    static std::optional<NotificationSettings> Read(const nlohmann::json& document,
                                                    const std::string& file, ContentErrors& errors);
    static std::optional<NotificationSettings> Load(const std::string& path, ContentErrors& errors,
                                                    const std::string& file = {});
};

struct RatingSettings {
    bool isActive = true;
    int reviewLevel = 3;
    int stars = 5;

    static std::optional<RatingSettings> Read(const nlohmann::json& document,
                                              const std::string& file, ContentErrors& errors);
    static std::optional<RatingSettings> Load(const std::string& path, ContentErrors& errors,
                                              const std::string& file = {});
};

}  // namespace zorvik
