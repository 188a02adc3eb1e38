// The upgrades screen: the authored table, the roulette's timing and focus frame, the result card
// with its values and its half-second lock, and the levels kept with the key-value save.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/services/haptics_service.h"
#include "engine/store/key_value_save.h"
#include "engine/store/player_prefs.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "game/core/save_manager.h"
#include "game/menu/bottom_menu_builder.h"
#include "game/util/number_text.h"
#include "tests/game/menu/menu_test_support.h"

namespace zorvik {
namespace {

// Three upgrades; the first has the start value and rate of the card's worked example.
const char* kThree = R"({"upgradeInfos": {
    "keyData": ["Health", "Damage", "AttackSpeed"],
    "valueData": [
        {"name": "Hull", "description": "Tougher hulls.", "startValue": 10, "increaseRate": 5,
         "icon": "upgrade_hull"},
        {"name": "Cannon", "description": "Louder.", "startValue": 2, "increaseRate": 0.5,
         "prefix": "x", "postfix": " ", "icon": "upgrade_cannon"},
        {"name": "Sails", "description": "Faster.", "startValue": 1, "increaseRate": 1,
         "icon": "upgrade_sails"}]}})";

// Reads a table the tests expect to be valid. A refusal is reported with its reasons and an empty
// table is returned, so the optional is never read while empty.
UpgradeData Table(const char* json) {
    ContentErrors errors;
    std::optional<UpgradeData> data =
        ReadUpgradeData(nlohmann::json::parse(json), "upgrades.json", errors);
    // An ASSERT cannot be used here, because it returns without a value and this function has to
    // return a table.
    EXPECT_TRUE(data) << errors.Summary();
    return data.value_or(UpgradeData());
}

TEST(UpgradeDataTest, TheShippedTableHasALevelSlotForEveryUpgrade) {
    ContentErrors errors;
    std::optional<UpgradeData> data =
        LoadUpgradeData(ContentDir() + "/menu/upgrades.json", errors, "upgrades.json");
    // Stops the test on a refused file, since data is dereferenced below.
    ASSERT_TRUE(data) << errors.Summary();
    EXPECT_EQ(data->upgradeInfos.Count(), 10);
    for (const auto& [type, info] : data->upgradeInfos) {
        // Each entry must carry the same type as the key it is filed under, because an icon's win
        // is later matched to its level through info.upgradeType.
        EXPECT_EQ(info.upgradeType, type) << "SetUpgradeTypes ran";
        EXPECT_FALSE(info.name.empty());
    }
}

TEST(UpgradeDataTest, BadTablesAreRefusedWithTheFieldAndTheReason) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Levels are stored in a list indexed by upgrade type, so a table of two entries has room for
    // two types only and T1 falls outside it. A prefix is a single character, which is why "ab" is
    // refused.
    const Case cases[] = {
        {R"({"upgradeInfos": {"keyData": ["Health", "T1"], "valueData": [
            {"name": "a", "description": "", "startValue": 1, "increaseRate": 1, "icon": "x"},
            {"name": "b", "description": "", "startValue": 1, "increaseRate": 1, "icon": "x"}]}})",
         "upgradeInfos.keyData[1]: T1 is upgrade number 3 but the table has 2 entries"},
        {R"({"upgradeInfos": {"keyData": ["Health"], "valueData": [
            {"name": "a", "description": "", "prefix": "ab", "startValue": 1, "increaseRate": 1,
             "icon": "x"}]}})",
         "upgradeInfos.valueData[0].prefix: must be one character"},
        {R"({"upgradeInfos": {"keyData": ["Health"], "valueData": [
            {"description": "", "startValue": 1, "increaseRate": 1, "icon": "x"}]}})",
         "upgradeInfos.valueData[0].name: is missing"},
        {R"({"upgradeInfos": {"keyData": ["Speed"], "valueData": [
            {"name": "a", "description": "", "startValue": 1, "increaseRate": 1, "icon": "x"}]}})",
         "upgradeInfos.keyData[0]: expected Health, Damage"},
        {R"({"upgradeInfos": {"keyData": [], "valueData": []}})", "upgradeInfos: has no upgrade"},
        {R"({"upgrades": {}})", "upgrades"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        ContentErrors errors;
        EXPECT_FALSE(ReadUpgradeData(nlohmann::json::parse(c.json), "upgrades.json", errors));
        EXPECT_NE(errors.Summary().find(c.error), std::string::npos) << errors.Summary();
    }
}

TEST(UpgradeDataTest, AValuePrintsInItsShortestFormBetweenItsCharacters) {
    UpgradeData::UpgradeInfo info;
    // Without characters of its own an entry prints a space before the value and a percent sign
    // after it. Whole numbers get no decimals, and 0.1f prints as 0.1 without the float's rounding
    // digits.
    EXPECT_EQ(info.PrintValue(12.5f), " 12.5%");
    EXPECT_EQ(info.PrintValue(10), " 10%");
    EXPECT_EQ(info.PrintValue(0.1f), " 0.1%");
    info.prefix = "x";
    info.postfix = " ";
    EXPECT_EQ(info.PrintValue(1.5f), "x1.5 ");
    // In the player's language, as every number of the game.
    NumberText::SetDecimalSeparator(",");
    // Only the separator inside the number changes; the prefix x and the trailing space stay as
    // they were.
    EXPECT_EQ(info.PrintValue(1.5f), "x1,5 ");
    NumberText::SetDecimalSeparator("");
}

class UpgradesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Store::OpenInMemory();
        Screen::Set(1080, 1920);
        // A fixed seed makes the roulette pick the same icons on every run.
        Random::Seed(5);
        Time::SetTimeScale(1);
    }
    void TearDown() override {
        scene.reset();
        // The time scale is shared by all tests and one of them sets it to 0. Restoring it here
        // works even when that test stops early.
        Time::SetTimeScale(1);
        Store::Close();
    }

    // Builds the card before the panel, because the panel takes the card it will open, and links
    // the card and the levels to each other before Start runs. The table is kept by address, so it
    // has to stay alive for as long as the scene uses it.
    void Build(const UpgradeData& table) {
        scene = std::make_unique<Scene>();
        scene->CreateGameObject("SaveManager").AddComponent<SaveManager>();
        Canvas& canvas = scene->CreateGameObject("Canvas").AddComponent<Canvas>();
        levels = &scene->CreateGameObject("Upgrades").AddComponent<UpgradeSaveData>();
        levels->upgradeData = &table;
        result = &BuildUpgradeResultPanel(canvas.transform);
        result->upgradeSaveData = levels;
        levels->upgradePanel = result;
        panel = &BuildUpgradePanel(canvas.transform, table, *result);
        // Both listeners are attached before Start, so wins and cardStates hold everything
        // announced from the first frame on.
        result->OnItemUpgraded.Subscribe(this, &UpgradesTest::Won);
        result->OnPanelStateChanged.Subscribe(this, &UpgradesTest::CardChanged);
        scene->Start();
        scene->Step(kFrame);
    }
    void Won(UpgradeType type) { wins.push_back(type); }
    void CardChanged(bool open) { cardStates.push_back(open); }
    int Focused() const {
        int count = 0;
        // Adds 1 for each focused icon, so a result of 2 or more would reveal two frames showing
        // at the same time.
        for (const Ref<UpgradeItem>& item : panel->upgradeItems) count += item->IsFocused();
        return count;
    }
    // Raises the click event itself, so the press arrives even while the button is not
    // interactable. The second press in a later test therefore reaches the panel's own handling.
    void Roll() { panel->upgradeButton->onClick.Raise(); }
    void TapCard() {
        PointerEventData data;
        result->OnPointerDown(data);
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    UpgradeData data = Table(kThree);
    std::unique_ptr<Scene> scene;
    UpgradeSaveData* levels = nullptr;
    UpgradeResultPanel* result = nullptr;
    UpgradePanel* panel = nullptr;
    std::vector<UpgradeType> wins;
    std::vector<bool> cardStates;
};

TEST_F(UpgradesTest, TheGridHasAnIconPerUpgradeAndTheCardStartsHidden) {
    Build(data);
    // Asserted because the next line reads the item at index 1.
    ASSERT_EQ(panel->upgradeItems.size(), 3u);
    EXPECT_EQ(panel->upgradeItems[1]->upgradeInfo->name, "Cannon");
    EXPECT_EQ(Focused(), 0);
    EXPECT_FALSE(result->IsOpen());
    EXPECT_EQ(levels->upgradeSaveDataItems, (std::vector<int>{0, 0, 0}));
}

// 16 picks of 0.17 s, four blinks of twice 0.12 s and half a second more: the card opens about
// 4.18 s after the press, and never is more than one frame shown.
TEST_F(UpgradesTest, TheRouletteJumpsBlinksAndOpensTheCardAfterAboutFourSeconds) {
    Build(data);
    Roll();
    EXPECT_EQ(Focused(), 1) << "the first pick shows at once";
    int changes = 0;
    const UpgradeItem* last = nullptr;
    // The first pick is already showing before the loop starts, so the frame counts as shown.
    bool lastShown = true;
    // 820 steps of 5 ms end at 4.1 s, just short of the 4.18 s at which the card opens.
    for (float t = 0; t < 4.1f; t += 0.005f) {
        scene->Step(0.005f);
        ASSERT_LE(Focused(), 1);
        const UpgradeItem* now = nullptr;
        for (const Ref<UpgradeItem>& item : panel->upgradeItems)
            if (item->IsFocused()) now = item.Get();
        // Counts the frame appearing, vanishing or moving to another icon. A pick that lands on
        // the same icon again adds nothing, so the count of picks varies, but four blinks off and
        // on give at least 4 x 2 = 8.
        if ((now != nullptr) != lastShown || (now && now != last)) ++changes;
        // Remembers the icon through the dark half of a blink, so after the loop last is the icon
        // where the roulette stopped.
        if (now) last = now;
        lastShown = now != nullptr;
    }
    EXPECT_FALSE(result->IsOpen()) << "not before 4.1 s";
    EXPECT_GE(changes, 8) << "the frame blinks off and on four times at the end";
    // Reaches 4.35 s, past the opening at about 4.18 s.
    scene->Advance(0.25f, 0.005f);
    ASSERT_TRUE(result->IsOpen());
    EXPECT_EQ(Focused(), 0);
    ASSERT_EQ(wins.size(), 1u);
    EXPECT_EQ(wins[0], last->upgradeInfo->upgradeType) << "the card shows where the frame stopped";
    EXPECT_EQ(result->upgradeText->text, last->upgradeInfo->name);
    EXPECT_EQ(levels->GetUpgradeSaveItem(wins[0]), 1);
}

// The worked example: start value 10, 5 a level, the default characters.
TEST_F(UpgradesTest, TheFirstWinShowsBothValuesAndRaisesTheLevelOnce) {
    Build(data);
    // Opens the card directly, without the roulette. At level 0 the old value is 10 + 0 x 5 = 10
    // and the new one 10 + 1 x 5 = 15.
    result->Show(*panel->upgradeItems[0]);
    EXPECT_EQ(result->oldValueText->text, " 10%");
    EXPECT_EQ(result->newValueText->text, " 15%");
    EXPECT_EQ(result->upgradeDescription->text, "Tougher hulls.");
    EXPECT_EQ(levels->GetUpgradeSaveItem(UpgradeType::Health), 1);
    EXPECT_EQ(wins, std::vector<UpgradeType>{UpgradeType::Health});
    EXPECT_EQ(cardStates, std::vector<bool>{true});
    // The key is the object's name, Upgrades, followed directly by the field's name, so renaming
    // either would lose the saved levels.
    EXPECT_EQ(KeyValueSave::Load<std::vector<int>>("UpgradesupgradeSaveDataItems"),
              (std::vector<int>{1, 0, 0}))
        << "saved at once";
    result->Show(*panel->upgradeItems[1]);
    // The cannon has its own level, still 0, so it goes from 2 to 2 + 0.5 = 2.5 whatever the hull
    // has won.
    EXPECT_EQ(result->oldValueText->text, "x2 ");
    EXPECT_EQ(result->newValueText->text, "x2.5 ");
}

TEST_F(UpgradesTest, AnIconWithoutAnUpgradeOpensNoCardAndWinsNothing) {
    Build(data);
    // Has no upgradeInfo set, so Show must give up before it raises a level or announces anything.
    UpgradeItem& bare = scene->CreateGameObject("Bare").AddComponent<UpgradeItem>();
    result->Show(bare);
    EXPECT_FALSE(result->IsOpen());
    EXPECT_TRUE(wins.empty());
    EXPECT_TRUE(cardStates.empty());
}

TEST_F(UpgradesTest, AWinIsFeltUnlessVibrationIsOff) {
    Build(data);
    for (bool vibration : {true, false}) {
        SCOPED_TRACE(vibration);
        // Changed after the scene was built, so the setting has to be read at the moment of the
        // win.
        PlayerPrefs::SetInt("IsVibrationEnabled", vibration ? 1 : 0);
        HapticsService::Clear();
        result->Show(*panel->upgradeItems[0]);
        EXPECT_EQ(HapticsService::Count(HapticType::Success), vibration ? 1 : 0);
    }
}

// Real time: a paused game does not hold the card shut.
TEST_F(UpgradesTest, ATouchInTheFirstHalfSecondLeavesTheCardOpen) {
    Build(data);
    result->Show(*panel->upgradeItems[2]);
    Time::SetTimeScale(0);
    // 0.45 s is inside the lock of half a second; the 0.07 s added below makes 0.52 s, when the
    // hint appears and a touch closes the card.
    scene->Advance(0.45f, 0.01f);
    TapCard();
    EXPECT_TRUE(result->IsOpen());
    EXPECT_FALSE(result->closeHint->IsActiveSelf());
    scene->Advance(0.07f, 0.01f);
    EXPECT_TRUE(result->closeHint->IsActiveSelf());
    TapCard();
    EXPECT_FALSE(result->IsOpen());
    EXPECT_EQ(cardStates, (std::vector<bool>{true, false}));
    TapCard();  // a touch on nothing
    // Still the one opening and the one closing; a closed card does not announce closing again.
    EXPECT_EQ(cardStates.size(), 2u);
}

TEST_F(UpgradesTest, TheButtonRestsFromThePressUntilTheCardCloses) {
    Build(data);
    Roll();
    Roll();  // a second press while rolling
    EXPECT_FALSE(panel->upgradeButton->interactable);
    // Five seconds cover the whole roulette, which takes about 4.18 s.
    scene->Advance(5, 0.01f);
    ASSERT_TRUE(result->IsOpen());
    EXPECT_FALSE(panel->upgradeButton->interactable);
    TapCard();
    EXPECT_TRUE(panel->upgradeButton->interactable);
    // Long enough for a second roulette to finish, had the extra press been queued.
    scene->Advance(5, 0.01f);
    EXPECT_EQ(wins.size(), 1u) << "one press, one win";
}

TEST_F(UpgradesTest, LeavingThePageMidRouletteLeavesNoFrameAndFreesTheButton) {
    Build(data);
    panel->ShowPanel();
    Roll();
    // One second in, the roulette is still picking, since its 16 picks take 2.72 s.
    scene->Advance(1, 0.01f);
    panel->HidePanel(false);
    // Runs past the time the card would have opened, so a roulette that kept going after the page
    // was hidden would show up here.
    scene->Advance(5, 0.01f);
    EXPECT_FALSE(result->IsOpen());
    panel->ShowPanel();
    EXPECT_EQ(Focused(), 0);
    EXPECT_TRUE(panel->upgradeButton->interactable);
    EXPECT_TRUE(wins.empty());
}

// The levels live in the key-value save: reopened, they are there, and an upgrade added to the
// table since gets its slot at level 0 without touching the others.
TEST_F(UpgradesTest, LevelsAreKeptAcrossARestartAndGrowForNewUpgrades) {
    zorvik::testing::TempDir dir;
    Store::Close();
    Store::Open(dir.Path().string());
    UpgradeData two = Table(R"({"upgradeInfos": {"keyData": ["Health", "Damage"], "valueData": [
        {"name": "a", "description": "", "startValue": 1, "increaseRate": 1, "icon": "x"},
        {"name": "b", "description": "", "startValue": 1, "increaseRate": 1, "icon": "x"}]}})");
    Build(two);
    // Two wins on Damage take its level from 0 to 2.
    result->Show(*panel->upgradeItems[1]);
    result->Show(*panel->upgradeItems[1]);
    scene.reset();
    Store::Close();

    Store::Open(dir.Path().string());
    Build(data);
    // The stored list {0, 2} grows by one slot at the end, so existing levels keep their index.
    EXPECT_EQ(levels->upgradeSaveDataItems, (std::vector<int>{0, 2, 0}));
    // Only the level is stored; the value comes from the current table, 2 + 2 x 0.5 = 3.
    EXPECT_FLOAT_EQ(levels->GetCurrentValueOfUpgradeSaveItem(UpgradeType::Damage), 3);
    scene.reset();

    // A list longer than the table stays as it is.
    Build(two);
    // Shortening the list to the two entries of this table would throw away the level of the third
    // upgrade.
    EXPECT_EQ(levels->upgradeSaveDataItems, (std::vector<int>{0, 2, 0}));
}

}  // namespace
}  // namespace zorvik
