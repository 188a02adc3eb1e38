// The leaderboard as a player sees it in the assembled game: the climb after a won level, the
// promotion from first place, and the profile editor with a name in Greek letters, drawn on the
// offscreen GL driver and checked where a player looks. The pictures are kept in the build tree
// (test-output/screenshots/scene_leaderboard_*.png).

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/input/input_system.h"
#include "engine/platform/paths.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store.h"
#include "engine/ui/font.h"
#include "engine/ui/utf8.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/core/player_pref_keys.h"
#include "game/leaderboard/customization_panel_controller.h"
#include "game/leaderboard/leaderboard_panel.h"
#include "game/leaderboard/league_up_panel.h"
#include "game/leaderboard/player_rank_system.h"
#include "game/scene/main_scene.h"
#include "tests/game/scene/main_scene_gl_test.h"

namespace zorvik {
namespace {

class LeaderboardLookTest : public testing::MainSceneGlTest {
protected:
    MainScene Build(Scene& scene) {
        MainScene built = StartWholeGame(scene);
        StepUntil(scene, 20,
                  [&] { return built.gameManager->CurrentGameState() == GameState::Menu; });
        return built;
    }
    template <class Done>
    void StepUntil(Scene& scene, float seconds, Done done) {
        for (int frame = 0; frame < int(seconds * 60) && !done(); ++frame) Step(scene, 1);
    }
    // A won level and the way back to the menu, where the run plays.
    void WinALevel(Scene& scene, const MainScene& game) {
        game.gameManager->CheckConnectionAndStartGameplay();
        Step(scene, 60);
        game.gameplayController->FinishGameplay(true, 0, nullptr);
        StepUntil(scene, 5,
                  [&] { return game.gameManager->CurrentGameState() == GameState::FinishSuccess; });
        Step(scene, 30);
        game.gameManager->ReturnMenu();
    }

    // Where `widget` is in the frame, as fractions from the top left.
    static Rect Place(const Component& widget, const FrameImage& image) {
        const Rect r = RectTransform::Of(widget.transform)->WorldBounds();
        const float w = float(image.width), h = float(image.height);
        return {r.x / w, 1 - (r.y + r.height) / h, r.width / w, r.height / h};
    }
    static Rgba Mean(const FrameImage& image, const Rect& box) {
        Rgba sum{0, 0, 0, 0};
        int count = 0;
        ForEach(image, box, [&](const Rgba& c) {
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
            ++count;
        });
        return count ? Rgba{sum.r / float(count), sum.g / float(count), sum.b / float(count), 1}
                     : sum;
    }
    // The share of pixels in `box` darker than ink on a light surface.
    static float DarkShare(const FrameImage& image, const Rect& box) {
        int dark = 0, count = 0;
        ForEach(image, box, [&](const Rgba& c) {
            dark += (c.r + c.g + c.b) / 3 < 0.45f;
            ++count;
        });
        return count ? float(dark) / float(count) : 0;
    }
    template <class Visit>
    static void ForEach(const FrameImage& image, const Rect& box, Visit visit) {
        for (int y = int(box.y * float(image.height));
             y < int((box.y + box.height) * float(image.height)); ++y)
            for (int x = int(box.x * float(image.width));
                 x < int((box.x + box.width) * float(image.width)); ++x)
                if (x >= 0 && y >= 0 && x < image.width && y < image.height)
                    visit(image.At(x, image.height - 1 - y));
    }
    // The middle part of a box, clear of its border and corners.
    static Rect Inner(const Rect& box, float keep = 0.5f) {
        return {box.x + box.width * (1 - keep) / 2, box.y + box.height * (1 - keep) / 2,
                box.width * keep, box.height * keep};
    }
};

TEST_F(LeaderboardLookTest, AWonLevelClimbsTheBoardOverTheMenu) {
    if (!platform) return;
    Scene scene;
    const MainScene game = Build(scene);
    LeaderboardPanel* board = scene.FindObjectOfType<LeaderboardPanel>(true);
    ASSERT_NE(board, nullptr);
    WinALevel(scene, game);
    StepUntil(scene, 3, [&] { return board->gameObject.IsActiveInHierarchy(); });
    ASSERT_TRUE(board->gameObject.IsActiveInHierarchy()) << "the run follows the win";
    // Stored as the run starts, before the climb is seen.
    const int stored = PlayerPrefs::GetInt(PlayerRankSystem::PlayerRank);
    EXPECT_LT(stored, 100);
    EXPECT_GT(PlayerPrefs::GetInt(PlayerRankSystem::PlayerScore), 50);
    StepUntil(scene, 5, [&] { return board->player->rank <= 96; });
    ASSERT_LE(board->player->rank, 96) << "the climb is under way";
    ASSERT_GT(board->player->rank, stored) << "and not over yet";
    const FrameImage shot = Keep("scene_leaderboard_climb");
    ASSERT_FALSE(shot.IsEmpty());
    // The player's own row stands out warm and bright over the list.
    const Rgba own = Mean(shot, Inner(Place(*board->player->rectTransform, shot), 0.3f));
    EXPECT_GT(own.r, 0.85f);
    EXPECT_GT(own.g, 0.6f);
    EXPECT_LT(own.b, 0.5f) << "the yellow of the player's row";
    // An opponent's row far from the player is light cream with dark writing on it.
    const LeaderboardItem& other = *board->leaderboardItems.back();
    const Rgba cream = Mean(shot, Inner(Place(*other.rectTransform, shot), 0.25f));
    EXPECT_GT(cream.r + cream.g + cream.b, 2.4f);
    EXPECT_GT(DarkShare(shot, Place(*other.nameText, shot)), 0.02f) << "a name is written";
    // The menu behind is veiled.
    const Rgba edge = Mean(shot, {0, 0.96f, 0.02f, 0.04f});
    EXPECT_LT(edge.r + edge.g + edge.b, 1.6f);
}

TEST_F(LeaderboardLookTest, FirstPlaceShowsThePromotionToTheNextLeague) {
    if (!platform) return;
    PlayerPrefs::SetInt(PlayerRankSystem::PlayerRank, 2);
    Scene scene;
    const MainScene game = Build(scene);
    LeagueUpPanel* promotion = scene.FindObjectOfType<LeagueUpPanel>(true);
    ASSERT_NE(promotion, nullptr);
    WinALevel(scene, game);
    StepUntil(scene, 8, [&] { return promotion->IsShown(); });
    ASSERT_TRUE(promotion->IsShown());
    Step(scene, 100);  // the celebration has played and the continue button is up
    const FrameImage shot = Keep("scene_leaderboard_promotion");
    EXPECT_EQ(PlayerPrefs::GetInt("League"), 1);
    EXPECT_EQ(promotion->oldLeagueName->text, "Bronze League");
    EXPECT_EQ(promotion->newLeagueName->text, "Silver League");
    // The new league's badge is large and silver-white, the old one bronze.
    const Rgba silver = Mean(shot, Inner(Place(*promotion->newLeagueIcon, shot), 0.3f));
    EXPECT_GT(silver.b, 0.6f);
    EXPECT_LT(std::abs(silver.r - silver.b), 0.2f) << "silver is grey-blue, not warm";
    // The shield's body, left of its star.
    const Rect old = Place(*promotion->oldLeagueIcon, shot);
    const Rgba bronze = Mean(shot, {old.x + old.width * 0.22f, old.y + old.height * 0.4f,
                                    old.width * 0.1f, old.height * 0.2f});
    EXPECT_GT(bronze.r, bronze.b + 0.15f) << "bronze is warm";
    EXPECT_TRUE(promotion->continueButton->gameObject.IsActiveInHierarchy());
    const Rgba next = Mean(shot, Inner(Place(*promotion->continueButton, shot), 0.4f));
    EXPECT_GT(next.g, next.r + 0.1f) << "the green continue button";
    // Closing it ends the run: the menu again.
    promotion->continueButton->onClick.Raise();
    Step(scene, 2);
    EXPECT_FALSE(scene.FindObjectOfType<LeaderboardPanel>());
}

TEST_F(LeaderboardLookTest, TheProfileEditorShowsAGreekNameAsWritten) {
    if (!platform) return;
    const std::string name = "Ελένη Νίκου";
    PlayerPrefKeys::SetPlayerName(name);
    Scene scene;
    Build(scene);
    LeaderboardPanel* board = scene.FindObjectOfType<LeaderboardPanel>(true);
    ASSERT_NE(board, nullptr);
    board->showButton->onClick.Raise();
    Step(scene, 10);
    board->customizationButton->onClick.Raise();
    Step(scene, 40);
    auto* editor = scene.FindObjectOfType<CustomizationPanelController>();
    ASSERT_NE(editor, nullptr);
    const FrameImage shot = Keep("scene_leaderboard_profile");
    Text& field = *editor->nameSelectionPanel->inputField->textComponent;
    EXPECT_EQ(field.text, name);
    EXPECT_EQ(board->player->nameText->text, name);
    for (const utf8::CodePoint& c : utf8::Decode(name))
        EXPECT_TRUE(field.ResolvedFont().HasCharacter(c.value)) << "drawn, not boxed";
    // Dark letters on the white field, and on the preview row above the tabs.
    EXPECT_GT(DarkShare(shot, Place(field, shot)), 0.03f);
    LeaderboardItem& preview = *editor->nameSelectionPanel->leaderboardItemFake;
    EXPECT_EQ(preview.nameText->text, name);
    EXPECT_GT(DarkShare(shot, Place(*preview.nameText, shot)), 0.03f);
    // The editor's card covers the board.
    const Rgba card = Mean(shot, {0.3f, 0.6f, 0.4f, 0.05f});
    EXPECT_GT(card.r + card.g + card.b, 2.4f);
}

}  // namespace
}  // namespace zorvik
