#pragma once
// The leaderboard screen and its climb. The opponent rows fill the slots of a masked list; the
// player's own row sits on one slot above the row it covers. In a run the opponents scroll down
// past the player one slot per step (the row leaving the bottom comes back at the top as someone
// new) until the player is near the top; then the player's row itself climbs slot by slot while
// its points count up. A run that ends on rank 1 raises OnReachFirstPlace and ends when the
// promotion panel closes; otherwise the continue button closes the panel.

#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/event_manager.h"
#include "game/leaderboard/leaderboard_item.h"
#include "game/leaderboard/leaderboard_item_data.h"
#include "game/ui/ui_panel.h"

namespace zorvik {

class LeagueUpPanel;
class PlayerRankSystem;

class LeaderboardPanel : public UIPanel {
public:
    // The score of the bottom row when the table is first filled.
    static constexpr int kFirstFillScore = 125;
    // How far a row leaving the bottom drops, and how far above the top it comes back in.
    static constexpr float kScrollOffset = 160;
    static constexpr float kRandomScrollOffset = 200;

    Event<> OnReachFirstPlace;
    Ref<PlayerRankSystem> playerRankSystem;
    Ref<LeagueUpPanel> leagueUpPanel;
    Ref<RectTransform> content;
    Ref<LeaderboardItem> player;
    // The opponents in slot order, index 0 at the top.
    std::vector<LeaderboardItem*> leaderboardItems;
    std::vector<LeaderboardItemData> leaderboardItemData;
    Ref<Button> continueButton;
    Ref<Button> showButton;
    GameObject* closeButton = nullptr;
    Ref<Button> customizationButton;
    GameObject* customizationPanel = nullptr;
    // The slot the player's row covers.
    int playerIndex = 1;
    Action OnComplete;

    // Starts a run from `data`: places the player, lays out the opponents' scores and ranks and
    // starts the climb. Returns the scores the rows show over the run, from the bottom up.
    std::vector<int> StartLeaderboard(const PlayerRankData& data, Action onFinishCallback);
    // Lays the table out around the player with a run of no steps.
    void CreateLeaderboard(int playerRank, int playerScore);
    // One scroll step: every opponent one slot down, the bottom one round to the top.
    void MoveDownItems(const std::vector<int>& pointList, int iteration, float duration);
    // Moves a row to list index `index` and places every row on the slot of its index.
    void MovePlayer(int index, LeaderboardItem& leaderboardItem);
    // A climb without scores of its own (the rows wrap keeping their identities); not used by the
    // game's runs.
    void MoveDownItemsRandomPoint(int count, float interval, float moveDuration);
    // The scores of a run for `count` rows of the virtual table from the bottom up: a rising line
    // from startPoint to endPoint with small jitters, the player's start and end scores woven in.
    std::vector<int> CreateRandomPointList(int startPoint, int endPoint, int count, int pIndex,
                                           int playerStartScore, int playerEndScore) const;
    // Records every row's index and design position as the slot list, top first.
    void GetPositions();
    // Ends the run on screen: its callback, then the panel goes away.
    void FinishLeaderboard();

    void OnShowPanel() override;
    void OnHidePanel(bool faded) override;

    bool IsFinished() const { return _isFinished; }
    bool IsInit() const { return _isInit; }
    int DefaultPlayerIndex() const { return _defaultPlayerIndex; }
    // Where slot `index` is in the world (the player's row is placed there).
    Vec3 SlotWorldPosition(int index) const;

protected:
    void Awake() override;
    void Start() override;

private:
    Routine MoveItems(int count, std::vector<int> pointList, float interval, float moveDuration,
                      float delay, Action onComplete);
    Routine RandomPointRoutine(int count, float interval, float moveDuration);
    void MoveUpPlayer(float duration);
    void MoveDownItemRandomPoint(float duration);
    void CheckRank();
    void FillTable();
    void PlaceRows();
    void OnContinue();
    void OnShow();
    void OnCustomization();
    int RowCount() const { return int(leaderboardItems.size()); }
    // Every row but the bottom one moves down a slot over `duration`; the bottom one, returned,
    // goes to the front of the list for the caller to bring round to the top.
    LeaderboardItem& SlideRowsDown(float duration);

    // Score gap between neighbouring opponents: a random integer from x up to (not including) y.
    static constexpr Int2 _increase{7, 15};

    int _defaultPlayerIndex = 1;
    bool _isFinished = false;
    bool _isInit = false;
    RoutineHandle _run;
};

}  // namespace zorvik
