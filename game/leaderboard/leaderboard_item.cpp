/*
 * Keeps one row's rank and score and writes them, with the name and pictures, into whichever
 * widgets are set; those left unset are skipped. Rank changes end in ShowRank, which picks badge
 * or number. Scores go through the plain SetScore, which the counting version calls at each step.
 */
#include "game/leaderboard/leaderboard_item.h"

#include <algorithm>
#include <string>

#include "engine/core/random.h"
#include "engine/tween/tween.h"

namespace zorvik {

namespace {

// A uniformly chosen entry, or null for an empty list.
const Sprite* Pick(const std::vector<const Sprite*>& list) {
    return list.empty() ? nullptr : list[std::size_t(Random::Range(0, int(list.size())))];
}

}  // namespace

void LeaderboardItem::Awake() {
    if (rankImage) rankImage->preserveAspect = true;
}

void LeaderboardItem::SetRandomItem(Vec2 scoreRange, int newRank) {
    SetRandomNameIcon();
    rank = newRank;
    // Shown directly, without the clamp that SetRank applies.
    ShowRank(rank);
    SetScore(int(Random::Range(scoreRange.x, scoreRange.y)));
}

void LeaderboardItem::SetRandomNameIcon() {
    if (!leaderboardData) return;
    const LeaderboardData& data = *leaderboardData;
    // Draws 0 to 10: 8, 9 and 10 take `playerIcons`, the other eight `playerFakeIcons`.
    const int a = Random::Range(0, 11);
    SetIcon(Pick(a > 7 ? data.playerIcons : data.playerFakeIcons));
    SetFlag(Pick(data.countryFlags));
    if (!data.names.empty())
        SetPlayerName(data.names[std::size_t(Random::Range(0, int(data.names.size())))]);
}

void LeaderboardItem::SetScore(int newScore) {
    score = newScore;
    if (pointText) pointText->text = std::to_string(newScore);
}

void LeaderboardItem::SetScore(int newScore, float duration) {
    // The start is taken now, so set the old score before calling. `score` itself follows the
    // count and reaches the new value only at the end.
    tween::Value<float>(float(score), float(newScore), duration,
                        [this](float value) { SetScore(int(value)); })
        .SetDelay(0.25f)
        .SetTarget(*this);
}

void LeaderboardItem::HighlightItem() {
    tween::Scale(transform, 1.175f, 0.25f).SetEase(Ease::OutBack);
}

void LeaderboardItem::StopHighlightItem(Transform* content) {
    tween::Scale(transform, 1.0f, 0.4f);
    if (content) tween::ShakeScale(*content, 0.3f, 0.05f, 30, 90.0f, true);
}

void LeaderboardItem::UpdateRank(int change) {
    rank += change;
    UpdateRankDisplay();
}

void LeaderboardItem::SetRank(int newRank) {
    rank = newRank;
    UpdateRankDisplay();
}

void LeaderboardItem::UpdateRankDisplay() {
    // The clamped value is stored: rank 3 changed by -5 becomes 1, and a later +1 gives 2.
    rank = std::clamp(rank, kMinRank, kMaxRank);
    ShowRank(rank);
}

void LeaderboardItem::ShowRank(int shown) {
    const std::vector<const Sprite*>* badges =
        leaderboardData ? &leaderboardData->rankIcons : nullptr;
    // With three badges, ranks 1 to 3 use entries 0 to 2 and rank 4 shows its number.
    const bool badge = badges && shown >= 1 && shown <= int(badges->size());
    if (rankText) {
        rankText->SetEnabled(!badge);
        rankText->text = std::to_string(shown);
    }
    if (rankImage) {
        rankImage->SetEnabled(badge);
        if (badge) rankImage->sprite = (*badges)[std::size_t(shown - 1)];
    }
}

void LeaderboardItem::SetIcon(const Sprite* image) {
    if (playerIcon) playerIcon->sprite = image;
}

void LeaderboardItem::SetFlag(const Sprite* image) {
    if (countryFlag) countryFlag->sprite = image;
}

void LeaderboardItem::SetPlayerName(std::string_view playerName) {
    if (nameText) nameText->text = std::string(playerName);
}

}  // namespace zorvik
