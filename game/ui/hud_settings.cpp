/*
 * Turns the HUD's JSON document into a HudSettings, or into nothing if a part of it is wrong. Load
 * passes Read to the shared file loader; Read checks the root object and gives each section to its
 * own reader. A reader first reads its members over the defaults already in `out`, then, where
 * numbers have limits, checks their ranges. Problems go into one ContentErrors list, and reading
 * carries on past a bad member so that one run reports as many as it can.
 */
#include "game/ui/hud_settings.h"

#include "game/util/json_color.h"
#include "game/util/json_field.h"
#include "game/util/number_text.h"

namespace zorvik {

namespace {

bool OptionalColor(const JsonField& parent, std::string_view name, Rgba& out) {
    return parent.ReadOptional(name, out);
}

// Each check reports on the member it names and says whether the value passed.
bool AtLeast(const JsonField& parent, std::string_view name, float value, float least,
             const char* what) {
    // Written as "value >= least" so that a NaN fails too.
    if (value >= least) return true;
    // For an undoPrice of 0 the message reads "must be at least 1 gold, found 0"; `what` has to
    // fit after "must be".
    parent[name].Error(std::string("must be ") + what + ", found " + NumberText::General(value));
    return false;
}

// The range is kept as x for low and y for high. Equal ends pass and give a fixed value: with a
// least of 0, [2, 2] is fine, while [3, 2] and [-1, 2] are refused. There is no upper limit.
bool InOrder(const JsonField& parent, std::string_view name, const Vec2& range, float least) {
    if (range.x >= least && range.x <= range.y) return true;
    parent[name].Error("must be [low, high] with " + NumberText::General(least) +
                       " <= low <= high, found [" + NumberText::General(range.x) + ", " +
                       NumberText::General(range.y) + "]");
    return false;
}

bool ReadSprites(const JsonField& field, HudSettings::Sprites& out) {
    if (!field.ExpectObject({"undo", "shuffle", "restart", "coin", "hand", "handPressed", "starLit",
                             "starUnlit", "arrow", "ribbon", "bubble", "panel", "rays"}))
        return false;
    bool ok = field.ReadOptional("undo", out.undo);
    // The read stands before "&& ok" on purpose: the other way round, the first failure would skip
    // the remaining reads and their errors would go unreported. The same order is kept throughout
    // these readers.
    ok = field.ReadOptional("shuffle", out.shuffle) && ok;
    ok = field.ReadOptional("restart", out.restart) && ok;
    ok = field.ReadOptional("coin", out.coin) && ok;
    ok = field.ReadOptional("hand", out.hand) && ok;
    ok = field.ReadOptional("handPressed", out.handPressed) && ok;
    ok = field.ReadOptional("starLit", out.starLit) && ok;
    ok = field.ReadOptional("starUnlit", out.starUnlit) && ok;
    ok = field.ReadOptional("arrow", out.arrow) && ok;
    ok = field.ReadOptional("ribbon", out.ribbon) && ok;
    ok = field.ReadOptional("bubble", out.bubble) && ok;
    ok = field.ReadOptional("panel", out.panel) && ok;
    return field.ReadOptional("rays", out.rays) && ok;
}

// Members left out keep their defaults, and the range checks run on those as well, so a default
// has to satisfy the same limits as an authored value.
bool ReadGameplay(const JsonField& field, HudSettings::Gameplay& out) {
    if (!field.ExpectObject({"undoPrice", "shufflePrice", "undoLabel", "shuffleLabel",
                             "handBobDistance", "handBobDuration"}))
        return false;
    bool ok = field.ReadOptional("undoPrice", out.undoPrice);
    ok = field.ReadOptional("shufflePrice", out.shufflePrice) && ok;
    ok = field.ReadOptional("undoLabel", out.undoLabel) && ok;
    ok = field.ReadOptional("shuffleLabel", out.shuffleLabel) && ok;
    ok = field.ReadOptional("handBobDistance", out.handBobDistance) && ok;
    ok = field.ReadOptional("handBobDuration", out.handBobDuration) && ok;
    // Ranges are checked only when all members could be read, so a value of the wrong type isn't
    // reported a second time for its range.
    if (!ok) return false;
    // Plain assignment is enough here, as ok is known to be true after the return above.
    ok = AtLeast(field, "undoPrice", float(out.undoPrice), 1, "at least 1 gold");
    ok = AtLeast(field, "shufflePrice", float(out.shufflePrice), 1, "at least 1 gold") && ok;
    // A distance of 0 is allowed and gives a hand that doesn't bob; the duration is still needed
    // then, because the ring's beat is derived from it.
    ok = AtLeast(field, "handBobDistance", out.handBobDistance, 0, "0 or more") && ok;
    // A bob of no length would loop endlessly within one frame.
    return AtLeast(field, "handBobDuration", out.handBobDuration, 0.05f, "at least 0.05 s") && ok;
}

// Only texts, so there is no second pass for ranges.
bool ReadPowersTutorial(const JsonField& field, HudSettings::PowersTutorial& out) {
    if (!field.ExpectObject({"title", "undoText", "shuffleText", "button"})) return false;
    bool ok = field.ReadOptional("title", out.title);
    ok = field.ReadOptional("undoText", out.undoText) && ok;
    ok = field.ReadOptional("shuffleText", out.shuffleText) && ok;
    return field.ReadOptional("button", out.button) && ok;
}

// Times, rates, counts and drag must not be negative, and the three low-to-high pairs must be in
// order. Position, tilt, gravity, coneAngle and the colours have no limits here; gravity, for one,
// may have either sign.
bool ReadConfetti(const JsonField& field, HudSettings::Confetti& out) {
    if (!field.ExpectObject({"position", "tilt", "duration", "rateOverTime", "burst", "lifetime",
                             "speed", "size", "gravity", "drag", "coneAngle", "colorA", "colorB",
                             "colorC", "colorD", "endColor"}))
        return false;
    bool ok = field.ReadOptional("position", out.position);
    ok = field.ReadOptional("tilt", out.tilt) && ok;
    ok = field.ReadOptional("duration", out.duration) && ok;
    ok = field.ReadOptional("rateOverTime", out.rateOverTime) && ok;
    ok = field.ReadOptional("burst", out.burst) && ok;
    ok = field.ReadOptional("lifetime", out.lifetime) && ok;
    ok = field.ReadOptional("speed", out.speed) && ok;
    ok = field.ReadOptional("size", out.size) && ok;
    ok = field.ReadOptional("gravity", out.gravity) && ok;
    ok = field.ReadOptional("drag", out.drag) && ok;
    ok = field.ReadOptional("coneAngle", out.coneAngle) && ok;
    ok = OptionalColor(field, "colorA", out.colorA) && ok;
    ok = OptionalColor(field, "colorB", out.colorB) && ok;
    ok = OptionalColor(field, "colorC", out.colorC) && ok;
    ok = OptionalColor(field, "colorD", out.colorD) && ok;
    ok = OptionalColor(field, "endColor", out.endColor) && ok;
    if (!ok) return false;
    ok = AtLeast(field, "duration", out.duration, 0, "0 or more seconds");
    ok = AtLeast(field, "rateOverTime", out.rateOverTime, 0, "0 or more") && ok;
    ok = AtLeast(field, "burst", float(out.burst), 0, "0 or more") && ok;
    ok = AtLeast(field, "drag", out.drag, 0, "0 or more") && ok;
    // A particle's life has to be longer than nothing, hence 0.01 as the least low end, while
    // speed and size may start at 0. A lifetime of [0, 2] is refused, [0.5, 2] passes.
    ok = InOrder(field, "lifetime", out.lifetime, 0.01f) && ok;
    ok = InOrder(field, "speed", out.speed, 0) && ok;
    return InOrder(field, "size", out.size, 0) && ok;
}

bool ReadFinishSuccess(const JsonField& field, HudSettings::FinishSuccess& out) {
    if (!field.ExpectObject({"rewardPanelActive", "showPassButton", "level", "title",
                             "continueLabel", "passLabel", "individualAnimationDuration",
                             "delayBetweenAnimations", "confetti"}))
        return false;
    bool ok = field.ReadOptional("rewardPanelActive", out.rewardPanelActive);
    ok = field.ReadOptional("showPassButton", out.showPassButton) && ok;
    ok = field.ReadOptional("level", out.level) && ok;
    ok = field.ReadOptional("title", out.title) && ok;
    ok = field.ReadOptional("continueLabel", out.continueLabel) && ok;
    ok = field.ReadOptional("passLabel", out.passLabel) && ok;
    ok = field.ReadOptional("individualAnimationDuration", out.individualAnimationDuration) && ok;
    ok = field.ReadOptional("delayBetweenAnimations", out.delayBetweenAnimations) && ok;
    // The nested object is read only if present; otherwise the default confetti stays whole.
    // ReadConfetti checks its own ranges, so those are reported even if a text or flag of this
    // section failed, whereas the two durations below wait until everything has been read.
    if (field["confetti"].Exists()) ok = ReadConfetti(field["confetti"], out.confetti) && ok;
    if (!ok) return false;
    ok = AtLeast(field, "individualAnimationDuration", out.individualAnimationDuration, 0,
                 "0 or more seconds");
    return AtLeast(field, "delayBetweenAnimations", out.delayBetweenAnimations, 0,
                   "0 or more seconds") &&
           ok;
}

// Flags and texts only, with no ranges to check.
bool ReadFinishFail(const JsonField& field, HudSettings::FinishFail& out) {
    if (!field.ExpectObject(
            {"skipButtonActive", "level", "title", "retryLabel", "passLabel", "leaveLabel"}))
        return false;
    bool ok = field.ReadOptional("skipButtonActive", out.skipButtonActive);
    ok = field.ReadOptional("level", out.level) && ok;
    ok = field.ReadOptional("title", out.title) && ok;
    ok = field.ReadOptional("retryLabel", out.retryLabel) && ok;
    ok = field.ReadOptional("passLabel", out.passLabel) && ok;
    return field.ReadOptional("leaveLabel", out.leaveLabel) && ok;
}

}  // namespace

// The result is all or nothing: one bad member in one section gives nullopt, so a caller never
// gets half-read settings. The reasons are in `errors`.
std::optional<HudSettings> HudSettings::Read(const nlohmann::json& document,
                                             const std::string& file, ContentErrors& errors) {
    const JsonField root(document, file, errors);
    // Without a proper root object there is nothing to hand to the sections, so this failure ends
    // the read at once, unlike a failure inside a section.
    if (!root.ExpectObject(
            {"sprites", "gameplay", "powersTutorial", "finishSuccess", "finishFail"}))
        return std::nullopt;
    HudSettings settings;
    // Each section has a reader that fills its own part of `settings`. As within the readers, the
    // call comes before "&& ok", so a mistake in the sprites doesn't hide one in finishFail.
    bool ok = root.ReadOptionalWith("sprites", settings.sprites, ReadSprites);
    ok = root.ReadOptionalWith("gameplay", settings.gameplay, ReadGameplay) && ok;
    ok = root.ReadOptionalWith("powersTutorial", settings.powersTutorial, ReadPowersTutorial) && ok;
    ok = root.ReadOptionalWith("finishSuccess", settings.finishSuccess, ReadFinishSuccess) && ok;
    ok = root.ReadOptionalWith("finishFail", settings.finishFail, ReadFinishFail) && ok;
    if (!ok) return std::nullopt;
    return settings;
}

// Opening and parsing are left to LoadContentFile. It is given Read, so a file on disk passes the
// same checks as a document already in memory.
std::optional<HudSettings> HudSettings::Load(const std::string& path, ContentErrors& errors,
                                             const std::string& file) {
    return LoadContentFile(path, errors, file, &HudSettings::Read);
}

}  // namespace zorvik
