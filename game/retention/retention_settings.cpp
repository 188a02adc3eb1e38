/*
 * Turns the two settings documents into checked structs. Each Read first makes sure the root is an
 * object with the expected keys, then takes field after field and gives back a value only if all
 * of them were good; otherwise the caller gets nullopt and the problems go to `errors`. Load hands
 * the matching Read to LoadContentFile.
 */
#include "game/retention/retention_settings.h"

#include "game/retention/retention_fields.h"
#include "game/util/json_field.h"

namespace zorvik {

std::optional<NotificationSettings> NotificationSettings::Read(const nlohmann::json& document,
                                                               const std::string& file,
                                                               ContentErrors& errors) {
    const JsonField root(document, file, errors);
    if (!root.ExpectObject({"notificationTitle", "notificationText", "hours"})) return std::nullopt;
    NotificationSettings settings;
    bool ok = root.Read("notificationTitle", settings.notificationTitle);
    // The read stands before `&& ok` so that it still runs after an earlier failure: one pass then
    // reports the later bad fields too.
    ok = root.Read("notificationText", settings.notificationText) && ok;
    ok = retention::ReadPositive(root, "hours", settings.hours) && ok;
    if (!ok) return std::nullopt;
    return settings;
}

std::optional<NotificationSettings> NotificationSettings::Load(const std::string& path,
                                                               ContentErrors& errors,
                                                               const std::string& file) {
    return LoadContentFile(path, errors, file, &NotificationSettings::Read);
}

std::optional<RatingSettings> RatingSettings::Read(const nlohmann::json& document,
                                                   const std::string& file, ContentErrors& errors) {
    const JsonField root(document, file, errors);
    if (!root.ExpectObject({"isActive", "reviewLevel", "stars"})) return std::nullopt;
    RatingSettings settings;
    // May be left out of the file, which keeps the default of true.
    bool ok = root.ReadOptional("isActive", settings.isActive);
    ok = retention::ReadPositive(root, "reviewLevel", settings.reviewLevel) && ok;
    ok = retention::ReadPositive(root, "stars", settings.stars) && ok;
    // Checked only once the fields were read, so a failed read adds no second error here. 7 stars
    // pass; 8 are reported on the `stars` field itself.
    if (ok && settings.stars > 7) {
        root["stars"].Error("the panel has room for 7 stars, found " +
                            std::to_string(settings.stars));
        ok = false;
    }
    if (!ok) return std::nullopt;
    return settings;
}

std::optional<RatingSettings> RatingSettings::Load(const std::string& path, ContentErrors& errors,
                                                   const std::string& file) {
    return LoadContentFile(path, errors, file, &RatingSettings::Read);
}

}  // namespace zorvik
