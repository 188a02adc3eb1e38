/*
 * Turns the shell's JSON document into a filled UiShellContent. LoadDefault picks the path and
 * hands over to Load, which passes Read on to do the conversion; Read starts from an object
 * holding the defaults and gives each section to its own reader, which writes over the members
 * present. Problems are reported on the field they concern, and a reader whose opening object
 * check passes goes on after a bad member, so one run can report several. When a reader returns
 * false, Read returns nothing instead of the half-filled object.
 */
#include "game/ui/ui_shell_content.h"

#include <string_view>
#include <utility>

#include "engine/platform/paths.h"
#include "engine/services/browser.h"
#include "game/util/json_color.h"
#include "game/util/json_field.h"
#include "game/util/number_text.h"

namespace zorvik {

namespace {

// A name out of a fixed list, for the enums of this file.
template <class E, std::size_t N>
bool ReadName(const JsonField& field, const std::pair<const char*, E> (&names)[N], E& out) {
    // The match is exact, so "menu" does not find "Menu". `out` is written only on a match and
    // otherwise keeps what it held. A value that is not a string skips the search and gets the
    // same kind of error as an unknown name.
    const nlohmann::json* value = field.Value();
    if (value && value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        for (const auto& [name, member] : names)
            if (text == name) {
                out = member;
                return true;
            }
    }
    std::string choices;
    // Joins the names as a sentence would, with " or " before the last and a comma before those
    // between: kFadeTypes gives "VerticalFade, HorizontalFade or Grow".
    for (std::size_t i = 0; i < N; ++i)
        choices += std::string(i == 0 ? "" : i + 1 == N ? " or " : ", ") + names[i].first;
    field.Error("expected " + choices + ", found " + field.Describe());
    return false;
}

// The spellings a transition may use for its two states. A state without an entry here cannot be
// named in the JSON, and ReadName's message lists the choices in this order.
constexpr std::pair<const char*, GameState> kStates[] = {
    {"None", GameState::None},
    {"Loading", GameState::Loading},
    {"Menu", GameState::Menu},
    {"Gameplay", GameState::Gameplay},
    {"FinishSuccess", GameState::FinishSuccess},
    {"FinishFail", GameState::FinishFail},
    {"NoConnection", GameState::NoConnection},
    {"Intro", GameState::Intro},
};

constexpr std::pair<const char*, FadePanel::FadeType> kFadeTypes[] = {
    {"VerticalFade", FadePanel::FadeType::VerticalFade},
    {"HorizontalFade", FadePanel::FadeType::HorizontalFade},
    {"Grow", FadePanel::FadeType::Grow},
};

// "#rrggbb" or "#rrggbbaa", when given.
bool ReadColor(const JsonField& parent, std::string_view name, Rgba& out) {
    return parent.ReadOptional(name, out);
}

// Tests the value the struct holds after reading, not the JSON itself. With fadeDuration left out
// it therefore sees the default 0.5 and passes. 0 is reported, and so would NaN be, since
// comparing it gives false.
bool Positive(const JsonField& parent, std::string_view name, float value) {
    if (value > 0) return true;
    parent[name].Error("must be above 0, found " + NumberText::General(value));
    return false;
}

// As Positive, but 0 passes: a startWaitTime of 0 is accepted for the intro and reported for the
// loading screen.
bool NotNegative(const JsonField& parent, std::string_view name, float value) {
    if (value >= 0) return true;
    parent[name].Error("must be 0 or more, found " + NumberText::General(value));
    return false;
}

bool ReadTransition(const JsonField& field, GameStateTransition& out) {
    if (!field.ExpectObject({"from", "to"})) return false;
    bool ok = true;
    // Pairs each member name with the state it fills, so that both go through the same checks.
    // Both must be present; a transition lacking both reports two errors.
    for (const auto& [member, state] : {std::pair{"from", &out.oldState}, {"to", &out.newState}}) {
        const JsonField value = field[member];
        if (!value.Exists()) {
            value.Error("is missing");
            ok = false;
        } else {
            // ReadName stands before `ok` because && stops at the first false. The other way
            // round, a bad "from" would keep "to" from being read and its error from being
            // reported. The section readers and Read keep the same order.
            ok = ReadName(value, kStates, *state) && ok;
        }
    }
    return ok;
}

bool ReadFade(const JsonField& field, UiShellContent::Fade& out) {
    if (!field.ExpectObject({"fadeType", "fadeDuration", "transitions", "color", "colorBottom"}))
        return false;
    bool ok = true;
    if (field["fadeType"].Exists()) ok = ReadName(field["fadeType"], kFadeTypes, out.fadeType);
    ok = field.ReadOptional("fadeDuration", out.fadeDuration) && ok;
    ok = Positive(field, "fadeDuration", out.fadeDuration) && ok;
    if (const JsonField list = field["transitions"]; list.Exists()) {
        if (list.ExpectArray()) {
            // The list is read into a fresh vector that replaces the default transitions whole: a
            // file naming one transition ends up with one, not four, and an empty array leaves
            // none. Without the member the three defaults stay.
            std::vector<GameStateTransition> read(list.Size());
            for (std::size_t i = 0; i < read.size(); ++i)
                ok = ReadTransition(list.Element(i), read[i]) && ok;
            out.transitions = std::move(read);
        } else {
            ok = false;
        }
    }
    ok = ReadColor(field, "color", out.color) && ok;
    return ReadColor(field, "colorBottom", out.colorBottom) && ok;
}

bool ReadIntro(const JsonField& field, UiShellContent::Intro& out) {
    if (!field.ExpectObject({"startWaitTime", "title", "tagline"})) return false;
    bool ok = field.ReadOptional("startWaitTime", out.startWaitTime);
    ok = NotNegative(field, "startWaitTime", out.startWaitTime) && ok;
    ok = field.ReadOptional("title", out.title) && ok;
    return field.ReadOptional("tagline", out.tagline) && ok;
}

bool ReadLoading(const JsonField& field, UiShellContent::Loading& out) {
    if (!field.ExpectObject({"startWaitTime", "tips", "title"})) return false;
    bool ok = field.ReadOptional("startWaitTime", out.startWaitTime);
    ok = Positive(field, "startWaitTime", out.startWaitTime) && ok;
    if (field.ReadOptional("tips", out.tips)) {
        // A list in the file takes the place of the default tip, so an empty array would leave the
        // loading screen without any tip.
        if (out.tips.empty()) {
            field["tips"].Error("must hold at least one tip");
            ok = false;
        }
        // Each empty string is reported under its own index: the tips "a", "", "" give two errors,
        // on elements 1 and 2.
        for (std::size_t i = 0; i < out.tips.size(); ++i)
            if (out.tips[i].empty()) {
                field["tips"].Element(i).Error("is empty");
                ok = false;
            }
    } else {
        ok = false;
    }
    return field.ReadOptional("title", out.title) && ok;
}

bool ReadMenu(const JsonField& field, UiShellContent::Menu& out) {
    if (!field.ExpectObject({"startLabel", "tapToStart"})) return false;
    const bool ok = field.ReadOptional("startLabel", out.startLabel);
    return field.ReadOptional("tapToStart", out.tapToStart) && ok;
}

bool ReadSettings(const JsonField& field, UiShellContent::Settings& out) {
    if (!field.ExpectObject({"title", "soundLabel", "vibrationLabel", "qualityLabel",
                             "qualityOptions", "privacyLabel", "privacyPolicyUrl",
                             "noBrowserText"}))
        return false;
    bool ok = field.ReadOptional("title", out.title);
    ok = field.ReadOptional("soundLabel", out.soundLabel) && ok;
    ok = field.ReadOptional("vibrationLabel", out.vibrationLabel) && ok;
    ok = field.ReadOptional("qualityLabel", out.qualityLabel) && ok;
    if (field.ReadOptional("qualityOptions", out.qualityOptions) &&
        out.qualityOptions.size() != 3) {
        field["qualityOptions"].Error("must name the three levels Low, Mid and High, found " +
                                      std::to_string(out.qualityOptions.size()) + " names");
        ok = false;
    }
    ok = field.ReadOptional("privacyLabel", out.privacyLabel) && ok;
    ok = field.ReadOptional("noBrowserText", out.noBrowserText) && ok;
    if (field.Read("privacyPolicyUrl", out.privacyPolicyUrl) &&
        !Browser::IsWebAddress(out.privacyPolicyUrl)) {
        field["privacyPolicyUrl"].Error("must be an http or https address, found " +
                                        field["privacyPolicyUrl"].Describe());
        ok = false;
    }
    return ok;
}

bool ReadNoConnection(const JsonField& field, UiShellContent::NoConnection& out) {
    if (!field.ExpectObject({"title", "message", "retryLabel"})) return false;
    bool ok = field.ReadOptional("title", out.title);
    ok = field.ReadOptional("message", out.message) && ok;
    return field.ReadOptional("retryLabel", out.retryLabel) && ok;
}

bool ReadLook(const JsonField& field, UiShellContent::Look& out) {
    if (!field.ExpectObject({"backgroundTop", "backgroundBottom"})) return false;
    const bool ok = ReadColor(field, "backgroundTop", out.backgroundTop);
    return ReadColor(field, "backgroundBottom", out.backgroundBottom) && ok;
}

}  // namespace

std::optional<UiShellContent> UiShellContent::Read(const nlohmann::json& document,
                                                   const std::string& file, ContentErrors& errors) {
    const JsonField root(document, file, errors);
    if (!root.ExpectObject(
            {"fade", "intro", "loading", "menu", "settings", "noConnection", "look"}))
        return std::nullopt;
    // The header's default values are in place from here on, and an optional section left out of
    // the document keeps them.
    UiShellContent content;
    bool ok = root.ReadOptionalWith("fade", content.fade, ReadFade);
    ok = root.ReadOptionalWith("intro", content.intro, ReadIntro) && ok;
    ok = root.ReadOptionalWith("loading", content.loading, ReadLoading) && ok;
    ok = root.ReadOptionalWith("menu", content.menu, ReadMenu) && ok;
    // The privacy address has no default: the settings section must be there to give it.
    if (root["settings"].Exists()) {
        ok = ReadSettings(root["settings"], content.settings) && ok;
    } else {
        root["settings"].Error("is missing (it names the privacy policy address)");
        ok = false;
    }
    ok = root.ReadOptionalWith("noConnection", content.noConnection, ReadNoConnection) && ok;
    ok = root.ReadOptionalWith("look", content.look, ReadLook) && ok;
    // Tested only after all the sections have been tried, so that one load can report errors from
    // several of them.
    if (!ok) return std::nullopt;
    return content;
}

std::optional<UiShellContent> UiShellContent::Load(const std::string& path, ContentErrors& errors,
                                                   const std::string& file) {
    // Read is handed over as the function that makes the content from the document, so its
    // signature must stay one that LoadContentFile accepts.
    return LoadContentFile(path, errors, file, &UiShellContent::Read);
}

std::optional<UiShellContent> UiShellContent::LoadDefault(ContentErrors& errors) {
    // Two names for one file: the path inside the content folder, and a short form that stays the
    // same wherever that folder lies.
    return Load(Paths::Content("ui/shell.json"), errors, "content/ui/shell.json");
}

}  // namespace zorvik
