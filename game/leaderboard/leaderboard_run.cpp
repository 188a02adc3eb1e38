// The climb of a leaderboard run, step by step, and its end.

#include "engine/core/random.h"
#include "engine/tween/tween.h"
#include "game/leaderboard/leaderboard_panel.h"

namespace zorvik {

Routine LeaderboardPanel::MoveItems(int count, std::vector<int> pointList, float interval,
                                    float moveDuration, float delay, Action onComplete) {
    OnComplete = std::move(onComplete);
    if (count != 0) player->HighlightItem();
    if (delay > 0) co_await routine::WaitSeconds(delay);
    // Steps start quick and slow down evenly; the last three slow down by a beat each, so the
    // climb lands rather than stops.
    float wait = 0.25f * interval;
    float move = 0.25f * moveDuration;
    float waitGrowth = count != 0 ? 1.5f * interval / float(count) : 0.0f;
    float moveGrowth = count != 0 ? 1.5f * moveDuration / float(count) : 0.0f;
    for (int i = 0; i < count; ++i) {
        if (player->rank - playerIndex >= 2)
            MoveDownItems(pointList, i, move);
        else
            MoveUpPlayer(move);
        co_await routine::WaitSeconds(wait);
        wait += waitGrowth;
        move += moveGrowth;
        if (i + 5 == count) waitGrowth = moveGrowth = 0.12f;
        player->UpdateRank(-1);
    }
    player->StopHighlightItem(nullptr);
    co_await routine::WaitSeconds(1.0f);
    CheckRank();
}

void LeaderboardPanel::MoveDownItems(const std::vector<int>& pointList, int iteration,
                                     float duration) {
    const int n = RowCount();
    // The row leaves the foot as it was and takes its new rank and score with its new identity,
    // once it is out of sight: the player never sees a rank from above the table slide out below.
    const int score = pointList[std::size_t(iteration + n - 1)];
    const Vec3 top = leaderboardItemData.front().position;
    LeaderboardItem* wrapped = &SlideRowsDown(duration);
    tween::MakeSequence()
        .Append(tween::LocalMove(wrapped->transform,
                                 wrapped->transform.LocalPosition() - Vec3{0, kScrollOffset, 0},
                                 duration / 2))
        .AppendCallback([wrapped, top, score, n] {
            wrapped->transform.SetLocalPosition(top + Vec3{0, kScrollOffset, 0});
            wrapped->SetScore(score);
            wrapped->rank -= n;
            wrapped->UpdateRankDisplay();
            wrapped->SetRandomNameIcon();
        })
        .Append(tween::LocalMove(wrapped->transform, top, duration / 2))
        .SetTarget(wrapped->transform);
}

LeaderboardItem& LeaderboardPanel::SlideRowsDown(float duration) {
    const int n = RowCount();
    for (int j = 0; j < n; ++j) {
        LeaderboardItem& item = *leaderboardItems[std::size_t(j)];
        // Steps come faster than rows move at first: a row still on its way lands first.
        tween::Kill(item.transform, /*complete=*/true);
        if (j < n - 1)
            tween::LocalMove(item.transform, leaderboardItemData[std::size_t(j + 1)].position,
                             duration);
    }
    LeaderboardItem* bottom = leaderboardItems.back();
    leaderboardItems.pop_back();
    leaderboardItems.insert(leaderboardItems.begin(), bottom);
    return *bottom;
}

void LeaderboardPanel::MoveUpPlayer(float duration) {
    playerIndex -= 1;
    tween::Move(player->transform, SlotWorldPosition(playerIndex), duration);
}

void LeaderboardPanel::CheckRank() {
    if (player->rank == 1) {
        // The promotion panel ends the run when it closes.
        OnReachFirstPlace.Raise();
        return;
    }
    if (closeButton) closeButton->SetActive(true);
    _isFinished = true;
}

void LeaderboardPanel::MoveDownItemsRandomPoint(int count, float interval, float moveDuration) {
    StartRoutine(*this, RandomPointRoutine(count, interval, moveDuration));
}

Routine LeaderboardPanel::RandomPointRoutine(int count, float interval, float moveDuration) {
    player->HighlightItem();
    for (int i = 0; i < count; ++i) {
        MoveDownItemRandomPoint(moveDuration);
        co_await routine::WaitSeconds(interval);
        player->UpdateRank(-1);
    }
    player->StopHighlightItem(nullptr);
}

void LeaderboardPanel::MoveDownItemRandomPoint(float duration) {
    const int n = RowCount();
    // The former top row, which the wrapped one will sit above.
    LeaderboardItem* former = leaderboardItems.front();
    const Vec3 top = leaderboardItemData.front().position;
    LeaderboardItem* wrapped = &SlideRowsDown(duration);
    tween::MakeSequence()
        .Append(tween::LocalMove(
            wrapped->transform,
            wrapped->transform.LocalPosition() - Vec3{0, kRandomScrollOffset, 0}, duration / 2))
        .AppendCallback([wrapped, former, top, n] {
            wrapped->transform.SetLocalPosition(top + Vec3{0, kRandomScrollOffset, 0});
            wrapped->rank -= n;
            wrapped->UpdateRankDisplay();
            wrapped->SetScore(former->score + Random::Range(_increase.x, _increase.y));
        })
        .Append(tween::LocalMove(wrapped->transform, top, duration / 2))
        .SetTarget(wrapped->transform);
}

}  // namespace zorvik
