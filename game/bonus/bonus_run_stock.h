#pragma once
// The bonus runs the player has earned and not yet run, kept in the preference store so that an
// earned run survives a closed game (and a run cut short stays earned), and the rule that earns
// one: every `everyWonLevels`-th won level.

namespace zorvik {

class BonusRunStock {
public:
    BonusRunStock() = delete;

    static constexpr const char* ReadyKey = "BonusRunsReady";
    // The road level number the runs follow (their own, not the puzzle's).
    static constexpr const char* LevelKey = "BonusRunLevel";
    static constexpr const char* FinishedKey = "BonusRunsFinished";

    static int Ready();
    static void Earn();
    // Takes one earned run away (when it is finished); never below none.
    static void Spend();
    static int Finished();
    static void CountFinished();

    // Whether winning the level before `savedLevel` (the saved level has already moved on)
    // earns a run.
    static bool EarnedByWin(int savedLevel, int everyWonLevels);
    // Wins still needed for the next run, seen from `savedLevel`.
    static int WinsToNext(int savedLevel, int everyWonLevels);
};

}  // namespace zorvik
