// The bottom menu in the assembled game, headless: the themes the player buys and wears dress the
// blocks and ships at once and after a restart, and a build without the bar shows the main menu
// page alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/core.h"
#include "engine/platform/paths.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/store.h"
#include "game/core/game_manager.h"
#include "game/economy/currency_save_controller.h"
#include "game/menu/bottom_menu_controller.h"
#include "game/menu/event_panel.h"
#include "game/menu/tab_badge.h"
#include "game/menu/theme_controller.h"
#include "game/puzzle/daily_puzzle.h"
#include "game/puzzle/game_block.h"
#include "game/puzzle/grid_helper.h"
#include "game/retention/login_rewards_controller.h"
#include "game/retention/wheel_controller.h"
#include "game/scene/main_scene.h"
#include "game/scene/models/ship_dresser.h"
#include "game/scene/models/ship_meshes.h"
#include "tests/game/scene/game_run.h"

namespace zorvik {
namespace {

// Runs the assembled game up to its menu, with no drawing, and checks what the bottom menu's pages
// do to the rest of the scene. Each test gives a lambda to RunToMenu, which starts a game on the
// store under `_dir` and calls the lambda once the level behind the menu is in place. What one run
// writes to that store is what a later run in the same test reads, so a second RunToMenu stands
// for a restart. Tests that switch features on or off first build a content directory with
// ContentWith and pass it along.
class MenuExtrasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files.
        _dir = std::filesystem::temp_directory_path() /
               ("zorvik-menu-extras-" + std::to_string(::getpid()));
        // An earlier process with the same id may have left files here, and the tests count on an
        // empty store.
        std::filesystem::remove_all(_dir);
        Store::Open((_dir / "data").string());
    }
    void TearDown() override {
        // The store is closed before its directory is deleted under it.
        Store::Close();
        std::filesystem::remove_all(_dir);
    }

    // The shipped content with one game_settings.json of the test's own.
    std::string ContentWith(const std::string& settings) {
        // Expects no `content` directory from an earlier call, since creating a symlink that
        // already exists throws. A test that calls this in a loop removes the directory first.
        const std::filesystem::path content = _dir / "content";
        std::filesystem::create_directories(content);
        // The settings file must not be linked like the rest: the write below would follow the
        // link and overwrite the shipped file.
        for (const auto& entry : std::filesystem::directory_iterator(Paths::ContentDirectory()))
            if (entry.path().filename() != "game_settings.json")
                std::filesystem::create_symlink(entry.path(), content / entry.path().filename());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before any game reads it.
        std::ofstream(content / "game_settings.json") << settings;
        return content.string();
    }

    void RunToMenu(const std::function<void(Scene&)>& play, const std::string& contentDir = {}) {
        // Qualified because this method hides the free function of the same name. The path is the
        // one SetUp opened, so values a test stores beforehand are there for the run.
        zorvik::RunToMenu((_dir / "data").string(),
                          [&](Scene& scene) {
                              scene.Advance(1);  // the ship of the waiting level in place
                              play(scene);
                          },
                          contentDir);
    }

    // Every block model in the grid shows its tile colour of `theme`.
    static void ExpectBlocksIn(Scene& scene, const ThemeCatalog::Theme& theme) {
        // Counts the blocks compared, as a scene without playable blocks would otherwise pass
        // without checking anything. A failed ASSERT in here returns from this helper only, and
        // the calling test goes on.
        int seen = 0;
        for (GameBlock* block : scene.FindObjectsOfType<GameBlock>()) {
            if (!block->gridBlock || block->gridBlock->type != BlockType::Playable) continue;
            ASSERT_TRUE(block->meshRenderer && block->meshRenderer->Material());
            // The tile colour is the index into the theme's colours, so a block with the right
            // theme but another tile's colour fails too.
            EXPECT_EQ(block->meshRenderer->Material()->color,
                      theme.blockColors[std::size_t(block->gridBlock->tileColor)]);
            ++seen;
        }
        EXPECT_GT(seen, 0) << "the level waiting behind the menu has blocks";
    }

    std::filesystem::path _dir;
};

TEST_F(MenuExtrasTest, WornThemesDressTheBlocksAndShipsAtOnceAndAfterARestart) {
    // Enough for both purchases below, which cost 600 and 700.
    CurrencySaveController::SetCurrencyAmount(CurrencySaveController::CurrencyType::Gold, 5000);
    // Copies: each run has a catalog of its own.
    std::optional<ThemeCatalog::Theme> neon, midnight;
    RunToMenu([&](Scene& scene) {
        ThemeController* themes = scene.FindObjectOfType<ThemeController>();
        ASSERT_NE(themes, nullptr);
        ASSERT_TRUE(themes->catalog.Find("neon_blocks") && themes->catalog.Find("midnight_ship"));
        neon = *themes->catalog.Find("neon_blocks");
        midnight = *themes->catalog.Find("midnight_ship");
        // Proves the blocks start in the default theme, so the neon colours seen later come from
        // the purchase.
        ExpectBlocksIn(scene, *themes->catalog.Default(ThemeCatalog::Kind::Blocks));
        ShipDresser* dresser = scene.FindObjectOfType<ShipDresser>();
        ASSERT_NE(dresser, nullptr);
        const MeshPtr hullBefore = dresser->hull->mesh;

        ASSERT_EQ(themes->Buy("neon_blocks"), ThemeController::BuyResult::Bought);
        ASSERT_EQ(themes->Buy("midnight_ship"), ThemeController::BuyResult::Bought);
        // Checked before any further step: buying alone must recolour the blocks. The ship is
        // given one step before its hull mesh is compared.
        ExpectBlocksIn(scene, *neon);
        scene.Step(1.0f / 60);
        EXPECT_NE(dresser->hull->mesh, hullBefore) << "the ship afloat is repainted";
        EXPECT_EQ(ShipMeshes::CurrentPaint(ShipStyle::Big).side, midnight->big.side);
    });
    // An ASSERT that fails inside the lambda leaves only the lambda, so the copies may still be
    // empty here, and the second run dereferences them.
    ASSERT_TRUE(neon && midnight);
    // The scene is gone and the standard look with it.
    EXPECT_EQ(GridHelper::TileColorToColor(TileColor::Red),
              GridHelper::DefaultTileColor(TileColor::Red));

    // Nothing is bought in this run, so the neon blocks and the midnight paint can only come from
    // what the first run stored. The small ship is checked here and the big one above, which
    // covers both paints.
    RunToMenu([&](Scene& scene) {
        ExpectBlocksIn(scene, *neon);
        EXPECT_EQ(ShipMeshes::CurrentPaint(ShipStyle::Small).side, midnight->small.side);
        // 3700 gold is left: each theme was paid for once, and the restart neither charged again
        // nor gave anything back.
        EXPECT_EQ(
            CurrencySaveController::GetCurrentAmount(CurrencySaveController::CurrencyType::Gold, 0),
            5000 - 600 - 700);
    });
}

TEST_F(MenuExtrasTest, WithoutTheBottomMenuTheMainMenuPageShowsAlone) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        const std::string settings = std::string(R"({
            "isLeaderboardActive": true, "isNotificationActive": true,
            "isWheelOfFortuneActive": true, "isDailyRewardActive": true,
            "isLoginRewardActive": true, "isGemActive": true, "isRatingActive": true,
            "isLocalizationActive": true, "isAudioServiceActive": true,
            "isBottomMenuActive": )") +
                                     (on ? "true" : "false") + "}";
        // Clears the links of the previous pass so that ContentWith can create them again.
        std::filesystem::remove_all(_dir / "content");
        RunToMenu(
            [&](Scene& scene) {
                // Searched with `true` because in the second pass the bar is inactive and must
                // still be found.
                BottomMenuController* bar = scene.FindObjectOfType<BottomMenuController>(true);
                ASSERT_NE(bar, nullptr);
                EXPECT_EQ(bar->gameObject.IsActiveInHierarchy(), on);
                EXPECT_TRUE(bar->mainMenu->IsShown());
                EXPECT_TRUE(bar->mainMenu->gameObject.IsActiveInHierarchy());
                // Asks for each page's own flag, not its state in the hierarchy: under a hidden
                // bar the latter would be false whatever the page itself was set to.
                for (auto type : {BottomMenuController::PanelType::Shop,
                                  BottomMenuController::PanelType::Inventory,
                                  BottomMenuController::PanelType::Upgrade,
                                  BottomMenuController::PanelType::Event})
                    EXPECT_FALSE(bar->PanelOf(type)->gameObject.IsActiveSelf());
                EXPECT_EQ(bar->pivot->gameObject.IsActiveSelf(), on);
            },
            ContentWith(settings));
    }
}

// The event page reads the login reward, the free spin and the missions through their own
// controllers; a feature switched off takes its row with it.
TEST_F(MenuExtrasTest, TheEventPageShowsTheDaysTimersOfTheFeaturesThatAreThere) {
    // A fixed time makes the countdown texts below exact. From 9:00 it is 15 hours to midnight,
    // the "15h 0m" of the next puzzle.
    Clock::Set(DateTime::Make(2024, 6, 3, 9, 0, 0));
    for (bool wheelOn : {true, false}) {
        SCOPED_TRACE(wheelOn);
        std::filesystem::remove_all(_dir / "content");
        // The first pass claims the reward, wins the puzzle and spends the spin, so the second
        // needs a fresh store to find them waiting again.
        std::filesystem::remove_all(_dir / "data");
        Store::Close();
        Store::Open((_dir / "data").string());
        const std::string settings = std::string(R"({
            "isLeaderboardActive": true, "isNotificationActive": true,
            "isWheelOfFortuneActive": )") +
                                     (wheelOn ? "true" : "false") + R"(,
            "isDailyRewardActive": true, "isLoginRewardActive": true, "isGemActive": true,
            "isRatingActive": true, "isLocalizationActive": true, "isAudioServiceActive": true,
            "isBottomMenuActive": true })";
        RunToMenu(
            [&](Scene& scene) {
                BottomMenuController* bar = scene.FindObjectOfType<BottomMenuController>();
                ASSERT_NE(bar, nullptr);
                // From the home page the event tab counts what waits there: the login reward,
                // the free spin (when the wheel is there) and today's puzzle.
                TabBadge* badge = scene.FindObjectOfType<TabBadge>();
                ASSERT_NE(badge, nullptr);
                // Time passes before each reading of the badge or the rows, here and after every
                // change below, so that their texts can catch up.
                scene.Advance(1.1f);
                EXPECT_TRUE(badge->dot->IsActiveInHierarchy());
                EXPECT_EQ(badge->countText->text, wheelOn ? "3" : "2");
                bar->OnEventButtonClicked();
                scene.Advance(1.1f);
                // The cast gives null for any other page, so the next check also proves that the
                // click opened the event page.
                auto* events = dynamic_cast<EventPanel*>(bar->ActivePanel());
                ASSERT_NE(events, nullptr);
                std::map<std::string, EventEntry*> rows;
                for (const Ref<EventEntry>& row : events->entries)
                    rows[row->gameObject.name] = row.Get();
                // Five in both passes: with the wheel off its row is still in the list and only
                // hidden, which is why `at` can look it up below. Rows sharing a name would fall
                // together in the map and fail this count.
                ASSERT_EQ(rows.size(), 5u);
                // No run earned on a fresh start: the row says how far the first one is.
                EXPECT_EQ(rows.at("Bonus Run")->statusText->text,
                          "Win 5 more levels for the next run");
                EXPECT_FALSE(rows.at("Bonus Run")->readyBadge->IsActiveSelf());
                EventEntry& login = *rows.at("Login Rewards");
                EXPECT_EQ(login.statusText->text, "Day 1 is ready!");
                EXPECT_TRUE(login.readyBadge->IsActiveSelf());
                EXPECT_EQ(rows.at("Wheel of Fortune")->gameObject.IsActiveSelf(), wheelOn);
                if (wheelOn) {
                    EXPECT_EQ(rows.at("Wheel of Fortune")->statusText->text, "Free spin ready!");
                }
                // Only the start of the count is matched, so the number of missions may change
                // without breaking the test.
                EXPECT_NE(rows.at("Daily Missions")->statusText->text.find("0 of "),
                          std::string::npos);
                EventEntry& daily = *rows.at("Daily Puzzle");
                EXPECT_EQ(daily.statusText->text, "Win today for 50 gold, streak 0");
                EXPECT_TRUE(daily.readyBadge->IsActiveSelf());
                // Records today's win directly, without playing the puzzle, which takes the streak
                // from 0 to 1.
                DailyPuzzle::PayWin(DailyPuzzle::Today());
                scene.Advance(1.1f);
                EXPECT_EQ(daily.statusText->text, "Streak 1, next puzzle in 15h 0m");
                EXPECT_FALSE(daily.readyBadge->IsActiveSelf());

                // Claimed from the row's own popup, the row counts down to the next day.
                login.goButton->onClick.Raise();
                LoginRewardsController* rewards = scene.FindObjectOfType<LoginRewardsController>();
                ASSERT_NE(rewards, nullptr);
                rewards->ClaimReward();
                scene.Advance(1.1f);
                EXPECT_EQ(login.statusText->text, "Next reward in 20h 0m");
                EXPECT_FALSE(login.readyBadge->IsActiveSelf());
                if (wheelOn) {
                    // Of the three things counted at first, the puzzle and the login reward are
                    // done. Without the wheel the count started at two, so nothing is left and the
                    // dot must already be off.
                    EXPECT_EQ(badge->countText->text, "1") << "the free spin still waits";
                    scene.FindObjectOfType<WheelController>(true)->StartWheel();
                    scene.Advance(1.1f);
                }
                EXPECT_FALSE(badge->dot->IsActiveSelf()) << "nothing left to claim or play";
            },
            ContentWith(settings));
    }
    // The clock is shared by the whole process, so later tests would otherwise stay in 2024. This
    // line is reached even when an ASSERT fails in the lambda, as that leaves only the lambda.
    Clock::UseSystem();
}

}  // namespace
}  // namespace zorvik
