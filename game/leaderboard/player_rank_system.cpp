/*
 * Turns a run's success rate into ranks climbed and points won, stores the outcome and hands the
 * panel the values to animate. Init loads the stored rank and score into memory, and a run starts
 * from those members, so Init has to come first. When the panel reports first place, the rank goes
 * back to the start both in memory and in the store.
 */
#include "game/leaderboard/player_rank_system.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/store/player_prefs.h"
#include "game/leaderboard/leaderboard_item.h"
#include "game/leaderboard/leaderboard_panel.h"

namespace zorvik {

namespace {

// What a run of `successRate` gains between the weakest and the strongest run, with a random
// factor from 0.8 to 1.1; single precision, truncated toward zero.
int Gain(Int2 range, float successRate) {
    const float factor = Random::Range(0.8f, 1.1f);
    // The random factor scales only the spread, not the base. For a range of 5 to 20, rate 0.5 and
    // factor 1.0 give 7.5 + 5 = 12.5, so 12; rate 1 and factor 1.1 give 21.5, so 21, which is
    // above y.
    return int(factor * float(range.y - range.x) * successRate + float(range.x));
}

}  // namespace

void PlayerRankSystem::Awake() {
    Init();
    if (leaderboardPanel)
        leaderboardPanel->OnReachFirstPlace.Subscribe(this, &PlayerRankSystem::ResetRank);
}

int PlayerRankSystem::StoredRank() const {
    const int rank = PlayerPrefs::GetInt(PlayerRank, playerStartRank);
    return rank >= 1 ? std::min(rank, LeaderboardItem::kMaxRank) : playerStartRank;
}

int PlayerRankSystem::StoredScore() const {
    return std::clamp(PlayerPrefs::GetInt(PlayerScore, kDefaultScore), 0, kMaxScore);
}

void PlayerRankSystem::Init() {
    _currentRank = StoredRank();
    _playerScore = StoredScore();
}

void PlayerRankSystem::ResetRank() {
    _currentRank = playerStartRank;
    PlayerPrefs::SetInt(PlayerRank, playerStartRank);
}

void PlayerRankSystem::SetRank(int rank) {
    PlayerPrefs::SetInt(PlayerRank, rank);
}

void PlayerRankSystem::StartLeaderboard(Action onFinishCallback) {
    UpdateLeaderboard(Random::Range(0.2f, 1.0f), std::move(onFinishCallback));
}

void PlayerRankSystem::UpdateLeaderboard(float successRate, Action onFinishCallback) {
    if (!leaderboardPanel) return;
    leaderboardPanel->ShowPanel();
    const int rankGain = Gain(rankIncrease, successRate);
    const int scoreGain = Gain(scoreIncrease, successRate);
    // A smaller number is a better rank, so the gain is subtracted: from rank 8 a gain of 12 stops
    // at 1.
    const int endRank = std::max(_currentRank - rankGain, 1);
    PlayerPrefs::SetInt(PlayerRank, endRank);
    PlayerPrefs::SetInt(PlayerScore, _playerScore + scoreGain);
    leaderboardPanel->StartLeaderboard(
        PlayerRankData{_currentRank, endRank, _playerScore, scoreGain},
        std::move(onFinishCallback));
    // The members move on only after the panel's data has been filled from their old values, the
    // start of the climb.
    _currentRank = endRank;
    _playerScore += scoreGain;
}

}  // namespace zorvik
