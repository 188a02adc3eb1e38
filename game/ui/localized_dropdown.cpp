/*
 * Keeps the original option texts as phrases, so each refresh translates from those and not from
 * words already translated.
 */
#include "game/ui/localized_dropdown.h"

#include "engine/core/game_object.h"
#include "engine/services/localization.h"

namespace zorvik {

LocalizedDropdown& LocalizedDropdown::Attach(Dropdown& list) {
    LocalizedDropdown& localized = list.gameObject.AddComponent<LocalizedDropdown>();
    localized.dropdown = &list;
    for (const Dropdown::OptionData& option : list.options)
        localized.phrases.push_back(option.text);
    localized.Refresh();
    return localized;
}

void LocalizedDropdown::Refresh() {
    Dropdown* list = dropdown.Get();
    if (!list) return;
    // The shorter list sets the end, so options added after Attach keep the text they came with.
    for (std::size_t i = 0; i < list->options.size() && i < phrases.size(); ++i)
        list->options[i].text = Localization::Translate(phrases[i], phrases[i]);
    list->RefreshShownValue();
}

}  // namespace zorvik
