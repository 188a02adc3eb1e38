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

bool BonusRunStock::EarnedByWin(int savedLevel, int everyWonLevels) {
    const int won = savedLevel - 1;
    return everyWonLevels > 0 && won > 0 && won % everyWonLevels == 0;
}

int BonusRunStock::WinsToNext(int savedLevel, int everyWonLevels) {
    if (everyWonLevels <= 0) return 0;
    const int won = std::max(savedLevel - 1, 0);
    return everyWonLevels - won % everyWonLevels;
}

}  // namespace zorvik
