// The retention features in the assembled game, headless, on a store kept in files: a restart
// keeps every claim and timer, the bot collects what is ready, and each feature switch takes its
// feature out of the game.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/core.h"
#include "engine/platform/paths.h"
#include "engine/services/notifications.h"
#include "engine/store/store.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/player_pref_keys.h"
#include "game/economy/currency_controller.h"
#include "game/economy/currency_manager.h"
#include "game/economy/currency_panel.h"
#include "game/economy/currency_reveal.h"
#include "game/retention/daily_missions_controller.h"
#include "game/retention/login_rewards_controller.h"
#include "game/retention/main_menu.h"
#include "game/retention/notification_manager.h"
#include "game/retention/rate_us_panel.h"
#include "game/retention/wheel_controller.h"
#include "game/scene/autoplay_bot.h"
#include "game/scene/main_scene.h"

namespace zorvik {
namespace {

namespace fs = std::filesystem;
using CurrencyType = CurrencySaveController::CurrencyType;

// Plays the assembled game over several launches on one store kept in files. Run builds the scene,
// steps it to the menu, hands it to the test, ends it and reopens the store, so the next Run knows
// only what was written. Two times move separately: scene steps drive animations and tickers,
// while the wall clock behind claims and timers stays put until a test advances it. The content
// folder is the shipped one, or a mirror of it with a single file replaced.
const DateTime kStart = DateTime::Make(2025, 6, 2, 9, 0, 0);

class RetentionSceneTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        _dir = fs::temp_directory_path() / ("zorvik-retention-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left, so each test starts from
        // an empty store.
        fs::remove_all(_dir);
        Store::Open((_dir / "data").string());
        Clock::Set(kStart);
        // Set back for each test, because ContentWith leaves this pointing at its mirror for the
        // runs that follow.
        content = Paths::ContentDirectory();
    }
    void TearDown() override {
        // The store is closed before its folder is removed.
        Store::Close();
        Clock::UseSystem();
        fs::remove_all(_dir);
    }

    // One run of the game up to its menu; `play` acts there, then the run ends as a quit would.
    void Run(const std::function<void(Scene&, MainScene&)>& play, int autoplay = 0) {
        {
            // The scene lives in this inner block so that it is destroyed while the store is still
            // open; anything written on the way out belongs to this run.
            Scene scene;
            MainSceneOptions options;
            options.contentDir = content;
            options.withSound = false;
            options.autoplayLevels = autoplay;
            MainScene built = BuildMainScene(scene, options);
            // A failed ASSERT leaves only Run: play is not called, and the calling test carries on
            // after it.
            ASSERT_TRUE(built.fatalErrors.empty()) << built.fatalErrors.front();
            scene.Start();
            // At most 1200 frames, twenty seconds of game time; the ASSERT below tells arrival
            // from running out.
            for (int frame = 0;
                 frame < 60 * 20 && built.gameManager->CurrentGameState() != GameState::Menu;
                 ++frame)
                scene.Step(1.0f / 60);
            ASSERT_EQ(built.gameManager->CurrentGameState(), GameState::Menu);
            // The menu comes up behind the fade cover, which then opens.
            scene.Advance(1.0f);
            play(scene, built);
            // One more frame lets the scene take up what play has just raised before it ends.
            scene.Step(1.0f / 60);
        }
        // Reopening from the same folder drops what was held only in memory, as a new start of the
        // program would.
        Store::Close();
        Store::Open((_dir / "data").string());
    }

    // A content folder like the shipped one but for the file at `relative` (one folder deep at
    // most), which holds `text`.
    void ContentWith(const fs::path& relative, const std::string& text) {
        const fs::path shipped = Paths::ContentDirectory();
        const fs::path dir = _dir / "content";
        fs::remove_all(dir);
        // Fills a real folder with links to the shipped entries, leaving out the one that will
        // differ.
        const auto mirror = [](const fs::path& from, const fs::path& to, const fs::path& except) {
            fs::create_directories(to);
            for (const auto& entry : fs::directory_iterator(from))
                if (entry.path().filename() != except)
                    fs::create_symlink(entry.path(), to / entry.path().filename());
        };
        // For retention/wheel.json this is "retention". The first pass leaves that folder out, and
        // the second makes it as a real folder with everything but wheel.json linked. For
        // game_settings.json it equals the whole path, and one pass is enough.
        const fs::path top = *relative.begin();
        mirror(shipped, dir, top);
        if (top != relative) mirror(shipped / top, dir / top, relative.filename());
        // The name must be free at this point: a link there would send the text into the shipped
        // file. The temporary stream closes at the end of the statement, so the text is written
        // out before a game reads it.
        std::ofstream(dir / relative) << text;
        content = dir.string();
    }
    // A content folder like the shipped one with these switches.
    void Switches(const nlohmann::json& settings) {
        nlohmann::json all =
            nlohmann::json::parse(std::ifstream(Paths::ContentDirectory() + "/game_settings.json"));
        // Replaces only the keys given and keeps the other shipped settings, so a test changes one
        // switch at a time.
        all.update(settings);
        ContentWith("game_settings.json", all.dump());
    }

    static void Press(Button* button) {
        ASSERT_NE(button, nullptr);
        // Raising onClick directly would work on a hidden or disabled button too, so what a player
        // needs for a click is checked first.
        ASSERT_TRUE(button->gameObject.IsActiveInHierarchy()) << button->gameObject.name;
        ASSERT_TRUE(button->IsInteractable()) << button->gameObject.name;
        button->onClick.Raise();
    }

    fs::path _dir;
    std::string content;
};

TEST_F(RetentionSceneTest, ARestartKeepsEveryClaimAndTimer) {
    // Declared outside the runs, to carry the first run's totals into the second.
    int gold = 0, gems = 0;
    Run([&](Scene& scene, MainScene& game) {
        Retention& r = game.retention;
        EXPECT_EQ(r.loginRewards->loginRewardsButtonText->text, "Ready");
        EXPECT_EQ(r.wheel->wheelButtonText->text, "Free");
        // Opening the game starts the missions' 20 hours, while the login card and the wheel are
        // ready at once.
        EXPECT_EQ(r.dailyMissions->dailyMissionsButtonText->text, "20h 0m");
        Press(r.loginRewards->loginRewardsButton.Get());
        Press(r.loginRewards->claimButton.Get());
        Press(r.loginRewards->closeButton.Get());
        Press(r.wheel->wheelButton.Get());
        Press(r.wheel->spinButton.Get());
        scene.Advance(4.2f + 2.0f);  // the spin, then the gift's flight into its counter
        Clock::Advance(TimeSpan::FromMinutes(30));
        // The labels follow the main page's tick once a second, so a little over a second must
        // pass in the scene after the clock moves.
        scene.Advance(1.1f);
        // The claim and the spin were both made at 9:00, before the clock moved: 20 hours less 30
        // minutes here, and 2 hours less 30 minutes for the wheel.
        EXPECT_EQ(r.loginRewards->loginRewardsButtonText->text, "19h 30m");
        EXPECT_EQ(r.wheel->wheelButtonText->text, "1h 30m");
        gold = CurrencyManager::instance->GetCurrencyValue(CurrencyType::Gold);
        gems = CurrencyManager::instance->GetCurrencyValue(CurrencyType::Gem);
        // The two currencies are added because the wheel's gift may be in either.
        EXPECT_GT(gold + gems, 100 + 50) << "the login gold and the wheel's gift were paid";
        // A won level, for the missions (the game then moves on to its success screen).
        EventManager::OnGameplayFinished(true);
    });
    // An hour with the game closed. The waits must shrink by it all the same: the login from 19h
    // 30m to 18h 30m and the wheel from 1h 30m to 30m.
    Clock::Advance(TimeSpan::FromHours(1));
    Run([&](Scene&, MainScene& game) {
        Retention& r = game.retention;
        EXPECT_EQ(r.loginRewards->loginRewardsButtonText->text, "18h 30m");
        // Days count from 0 here, so 1 is the second card, and card 0 must show its claimed mark.
        EXPECT_EQ(r.loginRewards->NextDay(), 1);
        EXPECT_TRUE(r.loginRewards->RewardItems()[0]->claimedIconImage->gameObject.IsActiveSelf());
        EXPECT_EQ(r.wheel->wheelButtonText->text, "30m 0s");
        EXPECT_FALSE(r.wheel->IsFreeSpinReady());
        EXPECT_EQ(r.dailyMissions->dailyMissionsButtonText->text, "18h 30m");
        // The level won at the end of the first run counts as one of three.
        EXPECT_EQ(r.dailyMissions->missionItems[0]->progressText->text, "1/3");
        EXPECT_EQ(CurrencyManager::instance->GetCurrencyValue(CurrencyType::Gold), gold);
        EXPECT_EQ(CurrencyManager::instance->GetCurrencyValue(CurrencyType::Gem), gems);
        // The notices of the last run were cancelled, and asked for again from what is stored.
        std::vector<std::pair<int, DateTime>> pending;
        for (const auto& n : Notifications::Pending()) pending.emplace_back(n.id, n.fireTime);
        // The clock still stood at its start when the card was claimed, so the claim's stored time
        // is exactly kStart.
        const DateTime claim = kStart;
        // It is now 10:30, and the list runs by time: 102 at 11:00 when the free spin is due, 101
        // at 9:00 tomorrow counted from the stored claim, and 100 at 10:30 tomorrow counted from
        // this launch.
        EXPECT_EQ(pending, (std::vector<std::pair<int, DateTime>>{
                               {102, Clock::Now() + TimeSpan::FromMinutes(30)},
                               {101, claim + TimeSpan::FromHours(24)},
                               {100, Clock::Now() + TimeSpan::FromHours(24)}}));
    });
}

TEST_F(RetentionSceneTest, TheBotClaimsWhatIsReadyOnceAndTheNextRunFindsItClaimed) {
    AutoplayBot::Summary first, second;
    Run(
        [&](Scene& scene, MainScene& game) {
            // Set before the first step, so that the bot cannot finish unheard. The summary is
            // copied out because the scene is gone once Run returns.
            game.autoplay->onFinished = [&](const AutoplayBot::Summary& s) { first = s; };
            // Two minutes of game time at most; the loop ends as soon as the bot is done.
            for (int frame = 0; frame < 60 * 120 && !game.autoplay->IsDone(); ++frame)
                scene.Step(1.0f / 60);
        },
        1);
    EXPECT_EQ(first.levelsWon, 1);
    EXPECT_EQ(first.loginDay, 1);
    EXPECT_EQ(first.spins, 1);
    // Read after Run has reopened the store, so the bot's count is compared with what was really
    // saved.
    EXPECT_EQ(first.gems, CurrencySaveController::GetCurrentAmount(CurrencyType::Gem, 0));
    // One hour is shorter than both waits, so neither the card nor the free spin may be ready
    // again.
    Clock::Advance(TimeSpan::FromHours(1));
    Run(
        [&](Scene& scene, MainScene& game) {
            game.autoplay->onFinished = [&](const AutoplayBot::Summary& s) { second = s; };
            for (int frame = 0; frame < 60 * 120 && !game.autoplay->IsDone(); ++frame)
                scene.Step(1.0f / 60);
        },
        1);
    // The login day is lasting state and stays at 1, while the spins are counted anew in each run.
    EXPECT_EQ(second.loginDay, 1) << "day 2 waits 20 hours";
    EXPECT_EQ(second.spins, 0) << "the free spin waits 2 hours";
    EXPECT_EQ(second.gems, first.gems);
}

// Each switch off takes its feature's objects out before they wake; the others stay.
TEST_F(RetentionSceneTest, EachFeatureSwitchTakesItsFeatureOutAndLeavesTheRest) {
    // Each switch is paired with a function rather than with the objects, because every run builds
    // a new scene and earlier pointers would be dead.
    const struct {
        const char* name;
        std::function<std::vector<GameObject*>(MainScene&)> objects;
    } features[] = {
        {"isLoginRewardActive",
         [](MainScene& g) {
             return std::vector<GameObject*>{g.retention.loginRewardsButton,
                                             &g.retention.loginRewards->gameObject};
         }},
        {"isWheelOfFortuneActive",
         [](MainScene& g) {
             return std::vector<GameObject*>{g.retention.wheelButton,
                                             &g.retention.wheel->gameObject};
         }},
        {"isDailyRewardActive",
         [](MainScene& g) {
             return std::vector<GameObject*>{g.retention.dailyMissionsButton,
                                             &g.retention.dailyMissions->gameObject};
         }},
        {"isNotificationActive",
         [](MainScene& g) {
             // This feature has no menu button, so the name filter below passes over it while
             // another feature is switched off.
             return std::vector<GameObject*>{&g.retention.notificationManager->gameObject};
         }},
        {"isRatingActive",
         [](MainScene& g) {
             return std::vector<GameObject*>{&g.retention.rateUsPanel->gameObject};
         }},
        {"isGemActive",
         [](MainScene& g) {
             // The gem counter belongs to the currency bar and not to the retention features, so
             // it is looked up through the scene.
             auto* bar = g.gameManager->gameObject.scene.FindObjectOfType<CurrencyPanel>(true);
             return std::vector<GameObject*>{&bar->gemCurrencyController->gameObject};
         }},
    };
    for (const auto& off : features) {
        SCOPED_TRACE(off.name);
        // The settings start from the shipped ones each time round, so the switches turned off
        // earlier are on again.
        Switches({{off.name, false}});
        Run([&](Scene&, MainScene& game) {
            for (GameObject* object : off.objects(game))
                EXPECT_FALSE(object->IsActiveSelf()) << object->name;
            // The menu buttons of the features still on are there; popups are closed either way.
            for (const auto& on : features) {
                // The entries are compared by address, so the feature under test is left out of
                // the check on the rest.
                if (&on == &off) continue;
                for (GameObject* object : on.objects(game)) {
                    if (object->name.find("Button") != std::string::npos) {
                        EXPECT_TRUE(object->IsActiveSelf()) << on.name << ": " << object->name;
                    }
                }
            }
            Retention& r = game.retention;
            if (std::string(off.name) == "isNotificationActive") {
                EXPECT_TRUE(Notifications::Pending().empty()) << "nothing scheduled";
                EXPECT_TRUE(Notifications::Channels().empty()) << "no channel registered";
            } else {
                // Whichever other single feature is off, at least one notice must still be
                // waiting.
                EXPECT_FALSE(Notifications::Pending().empty());
            }
            if (std::string(off.name) == "isLoginRewardActive") {
                EXPECT_EQ(r.loginRewards->loginRewardsButtonText->text, "") << "it never woke";
            }
            if (std::string(off.name) == "isRatingActive") {
                // Level 3 followed by a won game and the return to the menu is what brings the
                // prompt up when rating is on, so its absence here is due to the switch.
                PlayerPrefKeys::SetLevel(3);
                EventManager::OnGameplayFinished(true);
                EventManager::OnGameStateChanged(GameState::FinishSuccess, GameState::Menu);
                EXPECT_FALSE(r.rateUsPanel->gameObject.IsActiveSelf()) << "no rating prompt";
            }
        });
        // Gives the next feature an empty store. The store is closed before the folder goes, and
        // the content mirror goes with it, to be made again by the next Switches.
        Store::Close();
        fs::remove_all(_dir);
        Store::Open((_dir / "data").string());
    }
}

TEST_F(RetentionSceneTest, TheShippedTablesReadCleanAndABrokenOneStopsTheGameSayingWhere) {
    ContentErrors shipped;
    const RetentionContent tables = LoadRetentionContent(Paths::ContentDirectory(), shipped);
    EXPECT_FALSE(shipped.HasErrors()) << shipped.Summary();
    EXPECT_TRUE(shipped.Warnings().empty());
    EXPECT_TRUE(tables.missions && tables.login && tables.wheel && tables.notifications &&
                tables.rating);

    nlohmann::json wheel =
        nlohmann::json::parse(std::ifstream(Paths::ContentDirectory() + "/retention/wheel.json"));
    // Only the second angle of the shipped table changes, so the single error expected below must
    // name that file and that index.
    wheel["angles"][1] = 400;
    ContentWith("retention/wheel.json", wheel.dump());
    Scene scene;
    MainSceneOptions options;
    options.contentDir = content;
    options.withSound = false;
    // The scene is neither started nor stepped: the errors must come back from the build itself.
    const MainScene built = BuildMainScene(scene, options);
    // An ASSERT, because the lines below index the first message and need it to exist.
    ASSERT_EQ(built.fatalErrors.size(), 1u);
    EXPECT_NE(built.fatalErrors[0].find("wheel.json"), std::string::npos) << built.fatalErrors[0];
    EXPECT_NE(built.fatalErrors[0].find("angles[1]"), std::string::npos) << built.fatalErrors[0];
}

}  // namespace
}  // namespace zorvik
