// One leaderboard row: rank or badge, avatar with its flag, name and points.

#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "game/leaderboard/leaderboard_builder.h"
#include "game/ui/shell_look.h"

namespace zorvik {

namespace {

namespace theme = ui::theme;
using namespace leaderboard_look;

// One line of text in a box centred at `x`. A long string shrinks instead of wrapping, to 60% of
// `fontSize` at the least: a name set at 46 can go down to 27.6.
Text& RowText(Transform& row, const char* name, float fontSize, const Vec2& size, float x,
              TextAnchor alignment) {
    Text& text = shell::InkText(row, name, "", fontSize, size);
    text.alignment = alignment;
    text.wrap = false;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = fontSize * 0.6f;
    text.resizeTextMaxSize = fontSize;
    text.raycastTarget = false;
    text.rectTransform().SetAnchoredPosition({x, 0});
    return text;
}

Image& Picture(Transform& row, const char* name, const Vec2& size, const Vec2& at) {
    Image& image = ui::CreateImage(row, name, nullptr, size);
    image.preserveAspect = true;
    image.raycastTarget = false;
    image.rectTransform().SetAnchoredPosition(at);
    return image;
}

}  // namespace

// The two kinds of row differ only in colours and border width, so the player's row lines up
// column for column with the row it covers.
LeaderboardItem& BuildLeaderboardRow(Transform& parent, const std::string& name,
                                     const LeaderboardData& data, bool isPlayer) {
    RectTransform& row = ui::CreateRect(parent, name, {kRowWidth, kRowHeight});
    Image& back = ui::CreateRoundedImage(row.transform, "Background", {kRowWidth, kRowHeight},
                                         isPlayer ? theme::kYellow : theme::kCream, 40);
    back.borderWidth = isPlayer ? 7 : 5;
    back.borderColor = isPlayer ? theme::kOrange : theme::kInk.WithAlpha(0.35f);
    back.gradientBottom = isPlayer ? Rgba{1, 0.8f, 0.6f, 1} : Rgba{0.93f, 0.9f, 0.86f, 1};
    back.raycastTarget = false;

    LeaderboardItem& item = row.gameObject.AddComponent<LeaderboardItem>();
    // The row refers to the caller's data, which therefore has to outlive it.
    item.leaderboardData = &data;
    item.rectTransform = &row;
    item.rankText = &RowText(row.transform, "Rank", 54, {130, 90}, -380, TextAnchor::MiddleCenter);
    // The badge takes the same spot as the rank number, x = -380, so a row is meant to show one or
    // the other.
    item.rankImage = &Picture(row.transform, "RankBadge", {104, 104}, {-380, 4});
    Image& avatar = Picture(row.transform, "Avatar", {108, 108}, {-255, 0});
    item.playerIcon = &avatar;
    // Made after the avatar so that it draws over it: the avatar's lower right corner, (-201,
    // -54), falls inside the flag's box.
    item.countryFlag = &Picture(row.transform, "Flag", {60, 40}, {-208, -38});
    item.nameText = &RowText(row.transform, "Name", 46, {380, 84}, 0, TextAnchor::MiddleLeft);
    // Placed from the row's right edge: the icon ends 181 short of it and the points box begins at
    // 175, which leaves 6 between them.
    Image& pointIcon = Picture(row.transform, "PointIcon", {58, 58}, {kRowWidth * 0.5f - 210, 0});
    pointIcon.sprite = shell::Art("leaderboard_point");
    item.pointText = &RowText(row.transform, "Points", 50, {150, 84}, kRowWidth * 0.5f - 100,
                              TextAnchor::MiddleRight);
    return item;
}

}  // namespace zorvik
