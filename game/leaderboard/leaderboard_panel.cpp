#include "game/leaderboard/leaderboard_panel.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/leaderboard/league_up_panel.h"
#include "game/leaderboard/player_rank_system.h"
#include "game/ui/extension_method.h"

namespace zorvik {

void LeaderboardPanel::Awake() {
    if (continueButton) continueButton->onClick.Subscribe(this, &LeaderboardPanel::OnContinue);
    _defaultPlayerIndex = playerIndex;
    FillTable();
    if (showButton) showButton->onClick.Subscribe(this, &LeaderboardPanel::OnShow);
    if (showButton) ExtensionMethod::PlayButtonClickSound(*showButton);
    if (continueButton) ExtensionMethod::PlayButtonClickSound(*continueButton);
    if (customizationButton) {
        customizationButton->onClick.Subscribe(this, &LeaderboardPanel::OnCustomization);
        // Every button of the game clicks alike.
        ExtensionMethod::PlayButtonClickSound(*customizationButton);
    }
}

void LeaderboardPanel::FillTable() {
    // Bottom to top, each row a little ahead of the one below; the ranks are placeholders that
    // the first run replaces.
    int points = kFirstFillScore;
    for (int index = RowCount() - 1; index >= 0; --index) {
        LeaderboardItem& item = *leaderboardItems[std::size_t(index)];
        item.transform.SetLocalPosition(leaderboardItemData[std::size_t(index)].position);
        item.SetRandomItem({7, 15}, index + 900);
        item.SetScore(points);
        points += Random::Range(_increase.x, _increase.y);
    }
    std::stable_sort(
        leaderboardItems.begin(), leaderboardItems.end(),
        [](const LeaderboardItem* a, const LeaderboardItem* b) { return a->score > b->score; });
    PlaceRows();
}

void LeaderboardPanel::PlaceRows() {
    for (std::size_t i = 0; i < leaderboardItems.size(); ++i)
        leaderboardItems[i]->transform.SetLocalPosition(leaderboardItemData[i].position);
}

void LeaderboardPanel::Start() {
    if (player) player->transform.SetPosition(SlotWorldPosition(playerIndex));
    gameObject.SetActive(false);
    if (leagueUpPanel)
        leagueUpPanel->OnPanelHidden.Subscribe(this, &LeaderboardPanel::FinishLeaderboard);
}

Vec3 LeaderboardPanel::SlotWorldPosition(int index) const {
    const Vec3 local = leaderboardItemData[std::size_t(index)].position;
    return content ? content->transform.TransformPoint(local) : local;
}

void LeaderboardPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    if (closeButton) closeButton->SetActive(false);
    if (_isInit || !playerRankSystem) return;
    playerRankSystem->Init();
    const int rank = playerRankSystem->StoredRank();
    const int score = playerRankSystem->StoredScore();
    _isInit = true;
    CreateLeaderboard(rank, score);
}

void LeaderboardPanel::OnHidePanel(bool faded) {
    UIPanel::OnHidePanel(faded);
}

void LeaderboardPanel::CreateLeaderboard(int playerRank, int playerScore) {
    StartLeaderboard(PlayerRankData{playerRank, playerRank, playerScore - 20, 20}, nullptr);
    if (playerIndex + 1 < RowCount())
        leaderboardItems[std::size_t(playerIndex + 1)]->SetScore(playerScore - 1);
    if (player) player->SetScore(playerScore);
}

std::vector<int> LeaderboardPanel::StartLeaderboard(const PlayerRankData& data,
                                                    Action onFinishCallback) {
    const int n = RowCount();
    _isFinished = false;
    player->rank = data.startRank;
    player->UpdateRankDisplay();
    // Near the top the player's row sits on the slot of its own rank. Measured against the
    // authored slot, not the one a previous climb ended on, so that a run starting at rank 2
    // after a climb to slot 1 still draws the ranks above it as 1.
    if (data.startRank < _defaultPlayerIndex + 1)
        playerIndex = std::clamp(data.startRank - 1, 0, n - 1);
    else
        playerIndex = _defaultPlayerIndex;
    player->transform.SetPosition(SlotWorldPosition(playerIndex));
    player->SetScore(data.startPoint);
    const int climb = data.startRank - data.endRank;
    const int endScore = data.startPoint + data.scoreIncrease;
    if (climb != 0) {
        player->HighlightItem();
        player->SetScore(endScore, 0.65f);
    }
    const int r1 = Random::Range(10, 15);
    const int r2 = Random::Range(10, 15);
    std::vector<int> points =
        CreateRandomPointList(std::max(0, data.startPoint - r1), endScore + r2, climb + n - 1,
                              playerIndex, data.startPoint, endScore);
    for (int i = 0; i <= n - 2; ++i)
        leaderboardItems[std::size_t(n - 2 - i)]->SetScore(points[std::size_t(i)]);
    // The bottom row takes its next score when it comes in at the top; a run that never scrolls
    // (a first layout, a climb near the top) would leave it on a score from before, which can be
    // ahead of the whole table.
    leaderboardItems[std::size_t(n - 1)]->SetScore(std::max(0, points[0] - _increase.x));
    for (int j = 0; j < n; ++j)
        leaderboardItems[std::size_t(j)]->SetRank(data.startRank + j - playerIndex);
    // A new run replaces the one before: the table's first layout, made when the panel is first
    // shown, would otherwise make its own end-of-run check in the middle of the climb.
    _run.Stop();
    _run = StartRoutine(*this,
                        MoveItems(climb, points, 0.1f, 0.2f, 0.95f, std::move(onFinishCallback)));
    return points;
}

void LeaderboardPanel::MovePlayer(int index, LeaderboardItem& leaderboardItem) {
    std::erase(leaderboardItems, &leaderboardItem);
    index = std::clamp(index, 0, RowCount());
    leaderboardItems.insert(leaderboardItems.begin() + index, &leaderboardItem);
    PlaceRows();
}

void LeaderboardPanel::GetPositions() {
    leaderboardItemData.clear();
    for (std::size_t i = 0; i < leaderboardItems.size(); ++i)
        leaderboardItemData.push_back({int(i), leaderboardItems[i]->transform.LocalPosition()});
    std::stable_sort(leaderboardItemData.begin(), leaderboardItemData.end(),
                     [](const LeaderboardItemData& a, const LeaderboardItemData& b) {
                         return int(a.position.y - b.position.y) > 0;
                     });
}

void LeaderboardPanel::OnContinue() {
    if (_isFinished) FinishLeaderboard();
}

void LeaderboardPanel::FinishLeaderboard() {
    _isFinished = false;
    // Taken out first: a callback that starts another run sets a completion of its own.
    Action complete = std::move(OnComplete);
    OnComplete = nullptr;
    if (complete) complete();
    gameObject.SetActive(false);
}

void LeaderboardPanel::OnShow() {
    OnShowPanel();
    if (closeButton) closeButton->SetActive(true);
    _isFinished = true;
}

void LeaderboardPanel::OnCustomization() {
    if (customizationPanel) customizationPanel->SetActive(true);
}

}  // namespace zorvik
