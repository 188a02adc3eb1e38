/*
 * Keeps the phrase apart from the label's text, so each refresh translates the phrase again and
 * not its last translation.
 */
#include "game/ui/localized_text.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/services/localization.h"

namespace zorvik {

LocalizedText& LocalizedText::Attach(Text& label, std::string phrase) {
    LocalizedText& localized = label.gameObject.AddComponent<LocalizedText>();
    localized.text = &label;
    localized.phrase = std::move(phrase);
    // Refreshed by hand because the label and phrase are set only after AddComponent.
    localized.Refresh();
    return localized;
}

void LocalizedText::AttachToLabel(Component& widget, std::string phrase) {
    if (Text* label = widget.GetComponentInChildren<Text>(true)) Attach(*label, std::move(phrase));
}

void LocalizedText::Refresh() {
    if (Text* label = text.Get()) label->text = Localization::Translate(phrase, phrase);
}

}  // namespace zorvik
