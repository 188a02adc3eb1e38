#pragma once
// How hard the levels get along the list, as a designer reads it: each level's random-play win
// rate (the product of its stages' rates, each the solver's standard measure), which levels are
// rests, and the trend the rates follow.

#include <vector>

#include "game/puzzle/grid_level_controller.h"

namespace zorvik {

class DifficultyCurve {
public:
    // A level whose odds of a win are this many times the odds of the level before it is a rest.
    static constexpr double kRestRatio = 3.0;

    struct Level {
        int number = 0;  // 1-based, as the player sees it
        double winRate = 0;
        int stages = 0;
        bool rest = false;
    };

    // Measures every level; `firstNumber` is the number of levels[0].
    static DifficultyCurve Measure(const std::vector<GridLevelController::LevelData>& levels,
                                   int firstNumber = 1);
    // From rates already measured, level numbers counted from `firstNumber`.
    static DifficultyCurve FromRates(const std::vector<double>& rates, int firstNumber = 1);

    const std::vector<Level>& Levels() const { return _levels; }
    // The least-squares slope of log10(win rate) against the level number, over the levels
    // numbered first to last: negative when the levels get harder along the list.
    double Slope(int first, int last) const;
    // The win rate the least-squares trend of the whole list gives level `number`.
    double TrendAt(int number) const;
    // The most levels in a row from `from` on that go by without a rest.
    int LongestStretchWithoutRest(int from) const;

private:
    std::vector<Level> _levels;
};

// A stage's share of the solver's standard random games won.
double StageWinRate(const GridLevelData& stage);

}  // namespace zorvik
