#include "game/bonus/bonus_run_stock.h"

#include <algorithm>

#include "engine/store/player_prefs.h"

namespace zorvik {

int BonusRunStock::Ready() {
    return std::max(PlayerPrefs::GetInt(ReadyKey, 0), 0);
}

void BonusRunStock::Earn() {
    PlayerPrefs::SetInt(ReadyKey, Ready() + 1);
}

void BonusRunStock::Spend() {
    PlayerPrefs::SetInt(ReadyKey, std::max(Ready() - 1, 0));
}

int BonusRunStock::Finished() {
    return std::max(PlayerPrefs::GetInt(FinishedKey, 0), 0);
}

void BonusRunStock::CountFinished() {
    PlayerPrefs::SetInt(FinishedKey, Finished() + 1);
}

namespace {
// Levels won before the saved one; none for a saved level below 1 (a damaged save), whose
// subtraction could also run off the end of the range.
int WonBefore(int savedLevel) {
    return savedLevel > 1 ? savedLevel - 1 : 0;
}
}  // namespace

bool BonusRunStock::EarnedByWin(int savedLevel, int everyWonLevels) {
    const int won = WonBefore(savedLevel);
    return everyWonLevels > 0 && won > 0 && won % everyWonLevels == 0;
}

int BonusRunStock::WinsToNext(int savedLevel, int everyWonLevels) {
    if (everyWonLevels <= 0) return 0;
    return everyWonLevels - WonBefore(savedLevel) % everyWonLevels;
}

}  // namespace zorvik
