/*
 * Builds one button per picture from the template and picks out the one whose index is stored.
 * Subclass hooks decide which list is shown, where the index is kept and how a row displays a
 * picture, while this code fixes the order of the calls. Awake announces the stored picture
 * without storing it again; a new choice is stored before the event and the rows hear of it.
 */
#include "game/leaderboard/picture_selection_panel.h"

namespace zorvik {

void PictureSelectionPanel::Awake() {
    if (!leaderboardData || !countryButton) return;
    const int stored = StoredIndex();
    const std::vector<const Sprite*>& pictures = Choices();
    for (int i = 0; i < int(pictures.size()); ++i) {
        CountryButton& button =
            countryButton.Instantiate(gameObject.scene, content ? &content->transform : &transform);
        button.SetIcon(pictures[std::size_t(i)]);
        button.SetIndex(i);
        Subscribe(button);
        _buttons.push_back(&button);
        // A stored index outside the list marks nothing and leaves the rows as they are.
        if (i != stored) {
            button.SetActive(false);
            continue;
        }
        button.SetActive(true);
        _selected = &button;
        Announce(pictures[std::size_t(i)]);
        Mirror(pictures[std::size_t(i)]);
    }
}

void PictureSelectionPanel::Choose(CountryButton& choice) {
    // Choosing the marked button again must not clear its own marker, and at first there may be no
    // previous one.
    if (CountryButton* previous = _selected.Get(); previous && previous != &choice)
        previous->SetActive(false);
    Store(choice.index);
    _selected = &choice;
    Announce(choice.Picture());
    Mirror(choice.Picture());
}

void PictureSelectionPanel::Mirror(const Sprite* picture) {
    if (leaderboardItem) Show(*leaderboardItem, picture);
    if (leaderboardItemFake) Show(*leaderboardItemFake, picture);
}

}  // namespace zorvik
