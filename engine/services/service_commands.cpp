/*
 * Turns console input into calls on the static services and turns their state back into text. Each
 * handler takes the entered values and returns what the console prints, with a fixed sentence in
 * place of an empty result. The two registration functions bind handlers to command names and
 * parameter lists; a handler indexes its values by position, so the two must agree. The clock
 * command is registered separately, so a build can offer the others without it.
 */
#include "engine/services/service_commands.h"

#include <cstdio>

#include "engine/core/clock.h"
#include "engine/services/analytics.h"
#include "engine/services/developer_console.h"
#include "engine/services/localization.h"
#include "engine/services/network.h"
#include "engine/services/notifications.h"
#include "engine/store/store.h"

namespace zorvik {

namespace {

using Console = DeveloperConsole;

// The last branch uses std::get, which throws on a mismatch, so it relies on text being what
// remains after integer and real. Quotes tell the text "5" from the number 5.
std::string StoredText(const StoredValue& stored) {
    if (const auto* number = std::get_if<std::int64_t>(&stored.value))
        return std::to_string(*number);
    if (const auto* real = std::get_if<double>(&stored.value)) return std::to_string(*real);
    return "\"" + std::get<std::string>(stored.value) + "\"";
}

std::string Preferences(const Console::Values&) {
    std::string text;
    StoreDatabase& db = Store::Database();
    // The key list and the values are read separately, so a key that gives no value by then is
    // skipped.
    for (const std::string& key : db.Keys(StoreTable::Prefs))
        if (auto stored = db.Get(StoreTable::Prefs, key))
            text += key + " (" + stored->kind + ") = " + StoredText(*stored) + "\n";
    return text.empty() ? "no preferences stored\n" : text;
}

std::string RecentReports(const Console::Values&) {
    std::string text;
    for (const auto& report : Analytics::Recent()) text += Analytics::ToJsonLine(report) + "\n";
    return text.empty() ? "no reports yet\n" : text;
}

// This changes state: what it prints has been moved from pending to shown, so running it again at
// once normally reports nothing due.
std::string Deliver(const Console::Values&) {
    std::string text;
    for (const auto& n : Notifications::DeliverDue(Clock::Now()))
        text += "shown " + std::to_string(n.id) + ": " + n.title + "\n";
    return text.empty() ? "nothing due\n" : text;
}

std::string ChooseLanguage(const Console::Values& values) {
    if (!Localization::SetCurrentLanguage(values[0].Text())) return "no such language\n";
    // Prints the service's current language instead of the entered text, because the entry may be
    // a name or a code.
    return "language: " + Localization::CurrentLanguage() + "\n";
}

std::string PinNetwork(const Console::Values& values) {
    // Both answers pin the value; this command never passes std::nullopt, so it cannot hand the
    // question back to the platform.
    Network::SetOverride(values[0].Bool());
    return values[0].Bool() ? "network reachable\n" : "network unreachable\n";
}

std::string SkipTime(const Console::Values& values) {
    // Skips add up: with the clock 5 hours ahead, entering 2 makes it 7 ahead, while entering 0
    // skips by minus 5 and so returns to real time.
    const float hours = values[0].Float();
    // 0 goes back to the real time; anything else moves on from where the clock stands.
    Clock::Skip(hours == 0 ? -Clock::Skipped() : TimeSpan::FromHours(double(hours)));
    char ahead[32];
    std::snprintf(ahead, sizeof ahead, "%.2f", Clock::Skipped().TotalHours());
    return "clock at " + Clock::Now().ToInvariantString() + ", " + ahead + " h ahead\n";
}

}  // namespace

void RegisterClockCommand() {
    Console::Register({"skip-time",
                       "Move the clock on (0: real time)",
                       {{"hours", Console::Type::Float,
                         [] { return Console::Value(float(Clock::Skipped().TotalHours())); }}},
                       SkipTime});
}

void RegisterServiceCommands() {
    using Type = Console::Type;
    // Describe() takes no arguments, so a lambda adapts it to the handler signature; the handlers
    // below already have it.
    Console::Register(
        {"notifications", "List the scheduled notifications", {}, [](const Console::Values&) {
             return Notifications::Describe();
         }});
    Console::Register(
        {"deliver-notifications", "Show the notifications that are due", {}, Deliver});
    Console::Register({"analytics", "The latest analytics reports", {}, RecentReports});
    Console::Register({"prefs", "Every stored preference", {}, Preferences});
    Console::Register(
        {"language",
         "Choose the language by name or code",
         {{"language", Type::Text, [] { return Console::Value(Localization::CurrentLanguage()); }}},
         ChooseLanguage});
    Console::Register(
        {"network",
         "Pretend the network is reachable or not",
         {{"reachable", Type::Bool, [] { return Console::Value(Network::IsReachable()); }}},
         PinNetwork});
}

}  // namespace zorvik
