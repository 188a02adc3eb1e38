/*
 * Keeps channels and notifications as JSON text in the store's services table, with no copy held
 * in memory. The key prefix says what a row is, so scheduling, delivering and cancelling come down
 * to writing and deleting rows. A channel has to be registered before a notification can be sent
 * on it; the notification then waits under the pending prefix until a delivery call moves it to
 * the shown one. Reading goes through one shared path that skips rows it cannot decode.
 */
#include "engine/services/notifications.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/store/store.h"

namespace zorvik {

namespace {

// Rows of the service table, one per channel or notification, keyed by these prefixes.
constexpr std::string_view kChannel = "notifications.channel.";
// A notification's row keeps the same id suffix under both prefixes: id 7 is
// notifications.pending.7 and, once delivered, notifications.shown.7.
constexpr std::string_view kPending = "notifications.pending.";
constexpr std::string_view kShown = "notifications.shown.";
constexpr const char* kKind = "json";

StoreDatabase& Db() {
    return Store::Database();
}

std::string Key(std::string_view prefix, const std::string& id) {
    return std::string(prefix) + id;
}

// The member names and types here must match those FromJson asks for: one that differs makes every
// newly written row unreadable, and All() drops such rows without a message. The fire time travels
// as text and is parsed back on reading.
nlohmann::json ToJson(const Notifications::Notification& n) {
    return {{"id", n.id},
            {"channelId", n.channelId},
            {"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"fireTime", n.fireTime.ToInvariantString()}};
}

nlohmann::json ToJson(const Notifications::Channel& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", c.importance},
            {"showBadge", c.showBadge},
            {"enableLights", c.enableLights},
            {"enableVibration", c.enableVibration},
            {"vibrationPattern", c.vibrationPattern},
            {"canBypassDnd", c.canBypassDnd},
            {"lockScreenVisibility", c.lockScreenVisibility}};
}

// Reads one member of the type T; false when it is missing or of another type.
template <class T>
bool Member(const nlohmann::json& j, const char* name, T& out) {
    auto it = j.find(name);
    if (it == j.end()) return false;
    // The type is checked before get() because the JSON library throws on a mismatch such as text
    // read as a bool. Bool has its own branch ahead of the integral one, since
    // std::is_integral_v<bool> is also true.
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
    } else if constexpr (std::is_integral_v<T>) {
        if (!it->is_number_integer()) return false;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) return false;
    } else {
        if (!it->is_array()) return false;
        // One element that is not an integer rejects the whole array, so [100, "x"] leaves out
        // untouched.
        for (const auto& e : *it)
            if (!e.is_number_integer()) return false;
    }
    out = it->template get<T>();
    return true;
}

// A row that does not read back (edited by hand, written by another version) is left out.
bool FromJson(const nlohmann::json& j, Notifications::Notification& n) {
    // On false, n may already hold the members read before the failing one, so a caller has to
    // discard it, as All() does.
    std::string time;
    if (!j.is_object() || !Member(j, "id", n.id) || !Member(j, "channelId", n.channelId) ||
        !Member(j, "title", n.title) || !Member(j, "text", n.text) ||
        !Member(j, "smallIcon", n.smallIcon) || !Member(j, "largeIcon", n.largeIcon) ||
        !Member(j, "fireTime", time))
        return false;
    auto parsed = DateTime::ParseInvariant(time);
    if (parsed) n.fireTime = *parsed;
    return parsed.has_value();
}

bool FromJson(const nlohmann::json& j, Notifications::Channel& c) {
    return j.is_object() && Member(j, "id", c.id) && Member(j, "name", c.name) &&
           Member(j, "description", c.description) && Member(j, "importance", c.importance) &&
           Member(j, "showBadge", c.showBadge) && Member(j, "enableLights", c.enableLights) &&
           Member(j, "enableVibration", c.enableVibration) &&
           Member(j, "vibrationPattern", c.vibrationPattern) &&
           Member(j, "canBypassDnd", c.canBypassDnd) &&
           Member(j, "lockScreenVisibility", c.lockScreenVisibility);
}

template <class T>
void Put(std::string_view prefix, const std::string& id, const T& value) {
    // The id is part of the key, so storing the same id again under the same prefix replaces the
    // earlier row.
    Db().Set(StoreTable::Services, Key(prefix, id), {kKind, ToJson(value).dump()});
}

// Decodes the rows under one prefix, in the order the store lists their keys; callers that need an
// order sort the result themselves.
template <class T>
std::vector<T> All(std::string_view prefix) {
    std::vector<T> result;
    for (const std::string& key : Db().Keys(StoreTable::Services)) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // starts-with test. Rows with other prefixes share the table and are passed over.
        if (key.rfind(prefix, 0) != 0) continue;
        auto stored = Db().Get(StoreTable::Services, key);
        const auto* text = stored ? std::get_if<std::string>(&stored->value) : nullptr;
        if (!text || stored->kind != kKind) continue;
        // With exceptions switched off, malformed text gives a discarded value, so one bad row
        // costs only itself and not the whole list.
        auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_discarded()) continue;
        T value;
        if (FromJson(json, value)) result.push_back(std::move(value));
    }
    return result;
}

void RemoveAll(std::string_view prefix) {
    for (const std::string& key : Db().Keys(StoreTable::Services))
        if (key.rfind(prefix, 0) == 0) Db().Delete(StoreTable::Services, key);
}

// Equal times fall back to the numeric id, which keeps the order definite: ids 2 and 10 due at the
// same second come out as 2, then 10.
bool EarlierFirst(const Notifications::Notification& a, const Notifications::Notification& b) {
    return a.fireTime != b.fireTime ? a.fireTime < b.fireTime : a.id < b.id;
}

}  // namespace

void Notifications::RegisterChannel(const Channel& channel) {
    Put(kChannel, channel.id, channel);
}

std::vector<Notifications::Channel> Notifications::Channels() {
    return All<Channel>(kChannel);
}

bool Notifications::Send(const Notification& notification) {
    // Only the presence of the channel's row matters here; it is not decoded.
    const auto stored = Db().Get(StoreTable::Services, Key(kChannel, notification.channelId));
    if (!stored) {
        Log::Warning("notifications: no channel \"", notification.channelId, "\"; notification ",
                     notification.id, " is not scheduled");
        return false;
    }
    Put(kPending, std::to_string(notification.id), notification);
    return true;
}

// Touches the pending row only, so a notification already shown stays in the shown list.
// DeliverDue() relies on this when it moves a row.
void Notifications::Cancel(int id) {
    Db().Delete(StoreTable::Services, Key(kPending, std::to_string(id)));
}

void Notifications::CancelAll() {
    RemoveAll(kPending);
    RemoveAll(kShown);
}

std::vector<Notifications::Notification> Notifications::Pending() {
    auto pending = All<Notification>(kPending);
    std::sort(pending.begin(), pending.end(), EarlierFirst);
    return pending;
}

std::vector<Notifications::Notification> Notifications::DeliverDue(DateTime now) {
    std::vector<Notification> due;
    // Pending() has already built its own sorted list, so deleting rows inside the loop does not
    // disturb the iteration, and the result is earliest first as well.
    for (const Notification& n : Pending()) {
        // A time equal to now is due: at 10:00:00, a notification for 10:00:00 is moved and one
        // for 10:00:01 stays.
        if (n.fireTime > now) continue;
        Cancel(n.id);
        // An older shown row with the same id is overwritten, so the shown list holds at most the
        // latest delivery for each id.
        Put(kShown, std::to_string(n.id), n);
        due.push_back(n);
    }
    return due;
}

std::vector<Notifications::Notification> Notifications::Shown() {
    auto shown = All<Notification>(kShown);
    std::sort(shown.begin(), shown.end(), EarlierFirst);
    return shown;
}

std::string Notifications::Describe() {
    std::string text;
    for (const Notification& n : Pending())
        text += std::to_string(n.id) + "  " + n.fireTime.ToInvariantString() + "  " + n.title +
                " - " + n.text + "\n";
    return text.empty() ? "no notifications scheduled\n" : text;
}

}  // namespace zorvik
