#pragma once
// The avatar tab of the profile editor: the common avatars of the leaderboard's opponents.

#include "engine/core/event.h"
#include "game/leaderboard/picture_selection_panel.h"

namespace zorvik {

class IconSelectionPanel : public PictureSelectionPanel {
public:
    // A choice, and the stored one once when the tab is made.
    Event<const Sprite*> OnIconSelected;

    void SelectIcon(CountryButton& choice) { Choose(choice); }

protected:
    const std::vector<const Sprite*>& Choices() const override;
    int StoredIndex() const override;
    void Store(int index) const override;
    void Show(LeaderboardItem& row, const Sprite* picture) const override { row.SetIcon(picture); }
    void Announce(const Sprite* picture) override { OnIconSelected.Raise(picture); }
    void Subscribe(CountryButton& button) override {
        button.onSelected.Subscribe(this, &IconSelectionPanel::SelectIcon);
    }
};

}  // namespace zorvik
