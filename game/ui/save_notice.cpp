/*
 * Polls the store's problem state each update and turns a change of state into a timed, fading
 * message. Update compares the state with the last one seen, Show sets the text and its time
 * window, and Fade derives the opacity from that window. The builder puts the component on a root
 * object and the visible strip on a child, so hiding the strip leaves the root active.
 */
#include "game/ui/save_notice.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/services/localization.h"
#include "engine/store/store.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"

namespace zorvik {

namespace {

const char* ReasonPhrase(StoreProblem problem) {
    switch (problem) {
        case StoreProblem::DiskFull:
            return "the disk is full";
        case StoreProblem::ReadOnly:
            return "the save file is read-only";
        case StoreProblem::InUse:
            return "another program is using the save file";
        case StoreProblem::NoPermission:
            return "the save file cannot be opened";
        case StoreProblem::NewerVersion:
            return "it was made by a newer version of the game";
        // MessageFor deals with None before it asks for a reason, so this case is here to complete
        // the switch.
        case StoreProblem::None:
        case StoreProblem::DiskError:
            break;
    }
    return "the disk reports an error";
}

// The English phrase is handed over twice, as the text to look up and as its own default, so
// rewording one also changes what is looked up.
std::string Phrase(const char* phrase, const Localization::Tokens& tokens = {}) {
    return Localization::Translate(phrase, phrase, tokens);
}

}  // namespace

std::string SaveNotice::MessageFor(StoreProblem problem, bool keptForTheRun) {
    if (problem == StoreProblem::None) return Phrase("Your progress is saved again.");
    // The reason is translated on its own and then put in place of {reason}. Untranslated,
    // DiskFull gives "Progress cannot be saved right now: the disk is full. The game keeps
    // trying."
    const Localization::Tokens reason{{"reason", Phrase(ReasonPhrase(problem))}};
    if (keptForTheRun)
        return Phrase(
            "Progress cannot be saved this time: {reason}. Everything saved before is safe.",
            reason);
    return Phrase("Progress cannot be saved right now: {reason}. The game keeps trying.", reason);
}

bool SaveNotice::IsShowing() const {
    return banner && banner->IsActiveSelf();
}

void SaveNotice::Update() {
    const StoreProblem problem = Store::IsOpen() ? Store::Database().Problem() : StoreProblem::None;
    // Only a change shows a message, so a lasting problem is announced once and not every frame.
    // Since _seen starts as None, a start without problems shows nothing, while a problem already
    // there at start does.
    if (problem != _seen) {
        if (problem != StoreProblem::None)
            Show(MessageFor(problem, Store::Database().IsInMemory()), kProblemSeconds);
        else
            Show(MessageFor(StoreProblem::None, false), kSavedAgainSeconds);
        _seen = problem;
    }
    Fade();
}

void SaveNotice::Show(std::string text, float seconds) {
    _text = std::move(text);
    if (message) message->text = _text;
    // A message that replaces one still on screen gets a full time window of its own and fades in
    // afresh.
    _shownAt = Time::RealTime();
    _hideAt = _shownAt + seconds;
    if (banner) banner->SetActive(true);
}

// Worked out from the times the text came and goes, in real time: the notice shows while the game
// is paused too.
void SaveNotice::Fade() {
    if (!IsShowing()) return;
    const double now = Time::RealTime();
    if (now >= _hideAt) {
        banner->SetActive(false);
        return;
    }
    // The smaller of the two ramps wins. For a 10 s message, 0.125 s after it appears gives 0.5,
    // the middle is clamped to 1, and 0.1 s before the end gives 0.4.
    const double in = (now - _shownAt) / kFadeSeconds;
    const double out = (_hideAt - now) / kFadeSeconds;
    if (group) group->alpha = float(std::clamp(std::min(in, out), 0.0, 1.0));
}

SaveNotice& BuildSaveNotice(Transform& parent) {
    RectTransform& root = ui::CreatePanel(parent, "SaveNotice");
    root.gameObject.AddComponent<CanvasGroup>().blocksRaycasts = false;
    SaveNotice& notice = root.gameObject.AddComponent<SaveNotice>();
    notice.group = root.gameObject.GetComponent<CanvasGroup>();

    Image& strip = ui::CreateRoundedImage(root.transform, "Banner", {980, 190},
                                          ui::theme::kInk.WithAlpha(0.92f), 40);
    // Under the currency bar, the level label and the settings button, across most of the screen.
    strip.rectTransform().Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -370}, {980, 190});
    strip.raycastTarget = false;
    Text& text = ui::CreateText(strip.transform, "Message", "", 40, {900, 160});
    text.alignment = TextAnchor::MiddleCenter;
    text.color = ui::theme::kWhite;
    text.raycastTarget = false;
    text.rectTransform().Stretch({30, 12}, {30, 12});
    notice.message = &text;
    notice.banner = &strip.gameObject;
    strip.gameObject.SetActive(false);
    return notice;
}

}  // namespace zorvik
