#pragma once
// The name tab of the profile editor. Every edit of the field is stored at once and shown on the
// two rows that mirror the profile; any text is accepted, an empty one too.

#include <string>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/input_field.h"
#include "game/leaderboard/customization_panel_sub_base.h"
#include "game/leaderboard/leaderboard_item.h"

namespace zorvik {

class NameSelectionPanel : public CustomizationPanelSubBase {
public:
    Event<const std::string&> OnNameChanged;
    Ref<LeaderboardItem> leaderboardItem;
    Ref<LeaderboardItem> leaderboardItemFake;
    Ref<InputField> inputField;

    void SetPlayerName(const std::string& playerName);
    // Brings up the keyboard on the field's text, the field taking what is typed.
    void OpenNameSelection();

protected:
    void Awake() override;

private:
    void Mirror(const std::string& playerName);
};

}  // namespace zorvik
