// The leaderboard panel: a card with its title, the masked list of opponents with the player's
// row above it, the profile button, and the continue button that shows once a run is done.

#include "engine/ui/mask.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "game/leaderboard/leaderboard_builder.h"
#include "game/ui/localized_text.h"
#include "game/ui/shell_look.h"

namespace zorvik {

namespace {

namespace theme = ui::theme;
using namespace leaderboard_look;

constexpr float kCardWidth = 1000;
constexpr float kCardHeight = 1560;

Image& Header(Transform& card, const std::string& title) {
    Image& header = ui::CreateRoundedImage(card, "Header", {680, 150}, theme::kPurple, 50);
    header.rectTransform().SetAnchoredPosition({0, kCardHeight * 0.5f});
    header.borderWidth = 6;
    header.borderColor = theme::kInk;
    header.gradientBottom = {0.8f, 0.8f, 0.9f, 1};
    LocalizedText::Attach(shell::DisplayText(header.transform, "Title", title, 80, {620, 130}),
                          title);
    return header;
}

// The list: a masked window exactly as tall as the slots, so a row leaving the bottom or coming in
// at the top is cut at the window's edge.
RectTransform& List(Transform& card, int rows, RectTransform*& content) {
    const float height = float(rows) * kRowSpacing;
    Image& window = ui::CreateRoundedImage(card, "List", {kRowWidth + 40, height + 24},
                                           theme::kInk.WithAlpha(0.12f), 36);
    // Just under the title, leaving room for the continue button below.
    window.rectTransform().SetAnchoredPosition({0, kCardHeight * 0.5f - 110 - height * 0.5f - 12});
    window.gameObject.AddComponent<Mask>();
    content = &ui::CreatePanel(window.transform, "Content");
    return window.rectTransform();
}

}  // namespace

LeaderboardPanel& BuildLeaderboardPanel(Transform& parent, const LeaderboardContent& content,
                                        const LeaderboardData& data) {
    GameObject& object = shell::PanelObject(parent, "LeaderboardPanel");
    shell::Veil(object.transform);
    Image& card = shell::Card(object.transform, "Card", {kCardWidth, kCardHeight});
    card.rectTransform().SetAnchoredPosition({0, -40});
    Header(card.transform, "Leaderboard");

    RectTransform* rows = nullptr;
    RectTransform& window = List(card.transform, content.rows, rows);
    LeaderboardPanel& panel = object.AddComponent<LeaderboardPanel>();
    panel.content = rows;
    const float top = float(content.rows - 1) * 0.5f * kRowSpacing;
    for (int i = 0; i < content.rows; ++i) {
        LeaderboardItem& row =
            BuildLeaderboardRow(rows->transform, "Row" + std::to_string(i), data, false);
        row.transform.SetLocalPosition({0, top - float(i) * kRowSpacing, 0});
        panel.leaderboardItems.push_back(&row);
    }
    panel.GetPositions();
    // The player's row comes after the list, so it draws above the rows and the mask never cuts
    // it while it grows.
    LeaderboardItem& player = BuildLeaderboardRow(card.transform, "PlayerRow", data, true);
    player.transform.SetLocalPosition(window.transform.LocalPosition());
    panel.player = &player;
    panel.playerIndex = content.playerIndex;

    Button& profile = ui::CreateIconButton(card.transform, "CustomizationButton",
                                           shell::Art("edit"), 130, theme::kBlue);
    shell::RectOf(profile).SetAnchoredPosition({-kCardWidth * 0.5f + 90, kCardHeight * 0.5f - 20});
    panel.customizationButton = &shell::Chunky(profile);

    GameObject& close = ui::CreatePanel(card.transform, "CloseButton").gameObject;
    Button& next = ui::CreateButton(close.transform, "ContinueButton", "Continue", {520, 160},
                                    theme::kButtonGreen);
    shell::RectOf(next).SetAnchoredPosition({0, -kCardHeight * 0.5f + 110});
    LocalizedText::AttachToLabel(next, "Continue");
    panel.continueButton = &shell::Chunky(next);
    panel.closeButton = &close;
    return panel;
}

}  // namespace zorvik
