#pragma once
// The flag tab of the profile editor.

#include "engine/core/event.h"
#include "game/leaderboard/picture_selection_panel.h"

namespace zorvik {

class CountrySelectionPanel : public PictureSelectionPanel {
public:
    // A choice, and the stored one once when the tab is made.
    Event<const Sprite*> OnCountrySelected;

    void SelectCountry(CountryButton& choice) { Choose(choice); }

protected:
    const std::vector<const Sprite*>& Choices() const override;
    int StoredIndex() const override;
    void Store(int index) const override;
    void Show(LeaderboardItem& row, const Sprite* picture) const override { row.SetFlag(picture); }
    void Announce(const Sprite* picture) override { OnCountrySelected.Raise(picture); }
    void Subscribe(CountryButton& button) override {
        button.onSelected.Subscribe(this, &CountrySelectionPanel::SelectCountry);
    }
};

}  // namespace zorvik
