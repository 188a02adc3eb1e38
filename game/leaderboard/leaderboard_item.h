#pragma once
// One row of the leaderboard: rank (a badge for the top ranks), avatar, flag, name and score. The
// panel moves and scales the row; opponents get random identities, the player's own row shows the
// profile.

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/leaderboard/leaderboard_data.h"

namespace zorvik {

class LeaderboardItem : public Component {
public:
    // Shown ranks stay within these.
    static constexpr int kMinRank = 1;
    static constexpr int kMaxRank = 999999;

    const LeaderboardData* leaderboardData = nullptr;
    Ref<Text> rankText;
    Ref<Text> pointText;
    Ref<Text> nameText;
    Ref<Image> playerIcon;
    Ref<Image> countryFlag;
    Ref<Image> rankImage;
    Ref<RectTransform> rectTransform;
    int score = 0;
    int rank = 0;

    // A new random identity, `rank` shown as given, and a score drawn from the range (truncated).
    void SetRandomItem(Vec2 scoreRange, int rank);
    // A random avatar (the rarer set for 3 in 11), flag and name.
    void SetRandomNameIcon();
    void SetScore(int score);
    // Counts the shown score up (or down) to `score` over `duration` seconds after a 0.25 s pause.
    void SetScore(int score, float duration);
    void UpdateScore(int increase) { SetScore(score + increase); }
    // Grows the row a little with a bounce, and back.
    void HighlightItem();
    // With `content`, the list gives a short shake as the row settles.
    void StopHighlightItem(Transform* content);
    void UpdateRank(int change);
    void SetRank(int newRank);
    // Clamps the rank into the shown range and shows it: the badge of a top rank, else the number.
    void UpdateRankDisplay();

    void SetIcon(const Sprite* image);
    void SetFlag(const Sprite* image);
    void SetPlayerName(std::string_view playerName);

protected:
    void Awake() override;

private:
    void ShowRank(int shown);
};

}  // namespace zorvik
