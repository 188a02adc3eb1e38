#pragma once
// The player's real place on the leaderboard: the stored rank and score, and how far one run
// takes them. A run's outcome is stored before the panel starts animating it, so closing the game
// during the climb loses nothing.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "game/core/event_manager.h"

namespace zorvik {

class LeaderboardPanel;

class PlayerRankSystem : public Component {
public:
    static constexpr const char* PlayerRank = "PlayerRank";
    static constexpr const char* PlayerScore = "PlayerScore";
    static constexpr int kDefaultScore = 50;
    // Far beyond any score won by play; an edited save above it reads as this, so that a run's
    // arithmetic never leaves the int range.
    static constexpr int kMaxScore = 999'999'999;

    Ref<LeaderboardPanel> leaderboardPanel;
    // The rank of a new player, and again after every promotion.
    int playerStartRank = 100;
    // Points of the weakest (x) and the strongest (y) run, before the random factor.
    Int2 scoreIncrease{20, 60};
    // Ranks gained by the weakest (x) and the strongest (y) run.
    Int2 rankIncrease{5, 20};

    // A run with a random success rate from 0.2 to 1.
    void StartLeaderboard(Action onFinishCallback);
    // Decides the run's gain in ranks and points, stores it and starts the climb on the panel.
    void UpdateLeaderboard(float successRate, Action onFinishCallback);
    void Init();
    // Back to the start rank (after a promotion); the score stays.
    void ResetRank();
    // Stores a rank without touching the one in memory.
    void SetRank(int rank);
    void Test(float successRate) { UpdateLeaderboard(successRate, nullptr); }

    // The stored values; a rank below 1 reads as a new player's, and both stay within what the
    // board shows (an edited save).
    int StoredRank() const;
    int StoredScore() const;
    int CurrentRank() const { return _currentRank; }
    int CurrentScore() const { return _playerScore; }

protected:
    void Awake() override;

private:
    int _currentRank = 0;
    int _playerScore = 0;
};

}  // namespace zorvik
