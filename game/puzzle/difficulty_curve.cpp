#include "game/puzzle/difficulty_curve.h"

#include <algorithm>
#include <cmath>

#include "game/puzzle/level_solver.h"

namespace zorvik {

namespace {

// A level nobody won in the standard games counts as won once in twice as many, so that its
// logarithm is finite and still below every measured rate.
double LogRate(double rate) {
    return std::log10(std::max(rate, 0.5 / LevelSolver::kRateGames));
}

// The odds of a win, so that a rest is told apart near 100 % as well as near 0: a level won half
// the time after one won a fifth of the time is three times the odds, as is 100 % after 50 %.
double Odds(double rate) {
    const double least = 0.5 / LevelSolver::kRateGames;
    const double r = std::clamp(rate, least, 1.0 - least);
    return r / (1.0 - r);
}

}  // namespace

double StageWinRate(const GridLevelData& stage) {
    return LevelSolver(stage).RandomWinRate(LevelSolver::kRateGames, LevelSolver::kRateSeed);
}

DifficultyCurve DifficultyCurve::Measure(const std::vector<GridLevelController::LevelData>& levels,
                                         int firstNumber) {
    std::vector<double> rates;
    for (const GridLevelController::LevelData& level : levels) {
        double rate = 1.0;
        for (const GridLevelDataPtr& stage : level.stages) rate *= StageWinRate(*stage);
        rates.push_back(rate);
    }
    DifficultyCurve curve = FromRates(rates, firstNumber);
    for (std::size_t i = 0; i < levels.size(); ++i)
        curve._levels[i].stages = int(levels[i].stages.size());
    return curve;
}

DifficultyCurve DifficultyCurve::FromRates(const std::vector<double>& rates, int firstNumber) {
    DifficultyCurve curve;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        Level level;
        level.number = firstNumber + int(i);
        level.winRate = rates[i];
        level.stages = 1;
        level.rest = i > 0 && Odds(rates[i]) >= kRestRatio * Odds(rates[i - 1]);
        curve._levels.push_back(level);
    }
    return curve;
}

double DifficultyCurve::Slope(int first, int last) const {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const Level& level : _levels) {
        if (level.number < first || level.number > last) continue;
        const double x = level.number, y = LogRate(level.winRate);
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double spread = n * sxx - sx * sx;
    return n < 2 || spread == 0 ? 0.0 : (n * sxy - sx * sy) / spread;
}

double DifficultyCurve::TrendAt(int number) const {
    if (_levels.empty()) return 1.0;
    double meanX = 0, meanY = 0;
    for (const Level& level : _levels) {
        meanX += level.number;
        meanY += LogRate(level.winRate);
    }
    meanX /= double(_levels.size());
    meanY /= double(_levels.size());
    const double slope = Slope(_levels.front().number, _levels.back().number);
    return std::pow(10.0, meanY + slope * (number - meanX));
}

int DifficultyCurve::LongestStretchWithoutRest(int from) const {
    int longest = 0, run = 0;
    for (const Level& level : _levels) {
        if (level.number < from) continue;
        run = level.rest ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

}  // namespace zorvik
