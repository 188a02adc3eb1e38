#pragma once
// The player's league: an index into the authored ladder, one step up each time a leaderboard run
// ends on rank 1, never down. The menu's label shows the current league's name and icon.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace zorvik {

class LeaderboardPanel;
class LeagueUpPanel;

class LeagueSystem : public Component {
public:
    static constexpr const char* League = "League";

    struct LeagueData {
        const Sprite* leagueIcon = nullptr;
        // A phrase name; shown as it is when no table translates it.
        std::string leagueName;
    };

    Ref<LeaderboardPanel> leaderboard;
    // Lowest first.
    std::vector<LeagueData> leagueData;
    Ref<LeagueUpPanel> leagueUpPanel;
    Ref<Text> leagueNameText;
    Ref<Image> leagueIcon;

    // One league up and the promotion panel; in the last league only the run ends.
    void IncreaseLeague();
    // The promotion panel for the step into the current league.
    void ShowLeagueIncrease();
    const LeagueData& GetCurrentLeagueData() const;
    void SetIcon();
    void SetName();
    int CurrentLeague() const { return _currentLeague; }
    // The league's name in the player's language.
    static std::string LeagueName(const LeagueData& league);

protected:
    void Awake() override;

private:
    void RefreshLabel();

    int _currentLeague = 0;
};

}  // namespace zorvik
