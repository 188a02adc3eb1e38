#pragma once
// What the avatar tab and the flag tab share: a grid of the authored pictures, the stored choice
// marked, and every new choice stored at once and shown on the two rows that mirror the profile.

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "game/leaderboard/country_button.h"
#include "game/leaderboard/customization_panel_sub_base.h"
#include "game/leaderboard/leaderboard_data.h"
#include "game/leaderboard/leaderboard_item.h"

namespace zorvik {

class PictureSelectionPanel : public CustomizationPanelSubBase {
public:
    const LeaderboardData* leaderboardData = nullptr;
    Template<CountryButton> countryButton;
    Ref<LeaderboardItem> leaderboardItem;
    Ref<LeaderboardItem> leaderboardItemFake;

    CountryButton* Selected() const { return _selected.Get(); }
    const std::vector<CountryButton*>& Buttons() const { return _buttons; }

protected:
    void Awake() override;
    // Makes `choice` the current one: marker, store, event, rows.
    void Choose(CountryButton& choice);

    virtual const std::vector<const Sprite*>& Choices() const = 0;
    virtual int StoredIndex() const = 0;
    virtual void Store(int index) const = 0;
    virtual void Show(LeaderboardItem& row, const Sprite* picture) const = 0;
    virtual void Announce(const Sprite* picture) = 0;
    virtual void Subscribe(CountryButton& button) = 0;

private:
    void Mirror(const Sprite* picture);

    Ref<CountryButton> _selected;
    std::vector<CountryButton*> _buttons;
};

}  // namespace zorvik
