/*
 * Follows component fields into the key-value store and back through the SaveManager. Most tests
 * build a small scene with a manager and some saved components, start it, and compare the fields
 * with what is stored. Starting the scene loads each field that has a stored value and stores the
 * authored value of the others, so values must be authored or seeded before the start. Later
 * changes reach the store through Save or when the component is destroyed, and without a manager
 * neither direction works.
 */
#include "game/core/save_manager.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/store/key_value_save.h"
#include "engine/store/store.h"
#include "game/core/factory_save_data.h"
#include "game/core/player_save_data.h"
#include "game/core/save_data.h"
#include "game/menu/upgrade_save_data.h"

namespace zorvik {
namespace {

// A saved class built on another: its list starts from the base's fields.
class PlayerWithScoreSaveData : public PlayerSaveData {
public:
    int score = 10;
    std::string note = "authored";
    // The base's list is copied and then extended, so the inherited position is saved as well; a
    // fresh FieldList here would silently drop it. The list is static and is therefore built once
    // for the class, not per object.
    const FieldList& Fields() const override {
        static const FieldList fields =
            FieldList(PlayerSaveData::Fields())
                .Add("score", &PlayerWithScoreSaveData::score)
                .Add("note", &PlayerWithScoreSaveData::note, NotSaved{});
        return fields;
    }
};

class SaveManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Store::OpenInMemory(); }
    void TearDown() override { Store::Close(); }

    // The result is compared as a whole, so a field stored by mistake makes a test fail just as a
    // missing one does.
    static std::vector<std::string> SavedKeys() { return KeyValueSave::Keys(); }
};

TEST_F(SaveManagerTest, TheFirstLoadStoresTheAuthoredValuesUnderObjectAndFieldName) {
    Scene scene;
    scene.CreateGameObject("SaveManager").AddComponent<SaveManager>();
    auto& upgrades = scene.CreateGameObject("Upgrades").AddComponent<UpgradeSaveData>();
    // The key is the object's name directly followed by the field's name, so "Upgrades" and
    // "upgradeSaveDataItems" join without a separator. Renaming either one would leave the stored
    // value behind.
    upgrades.upgradeSaveDataItems = {0, 2, 1};
    scene.CreateGameObject("Player").AddComponent<PlayerSaveData>().playerPosition = {1, 2, 3};
    scene.CreateGameObject("Factory").AddComponent<FactorySaveData>();
    scene.Start();

    EXPECT_EQ(SaveManager::Instance(), scene.FindObjectOfType<SaveManager>());
    // Not the two authored references, and nothing for the class without fields.
    EXPECT_EQ(SavedKeys(),
              (std::vector<std::string>{"PlayerplayerPosition", "UpgradesupgradeSaveDataItems"}));
    EXPECT_EQ(KeyValueSave::Load<Vec3>("PlayerplayerPosition"), Vec3(1, 2, 3));
    EXPECT_EQ(KeyValueSave::Load<std::vector<int>>("UpgradesupgradeSaveDataItems"),
              (std::vector<int>{0, 2, 1}));
}

TEST_F(SaveManagerTest, SaveAndDestroyStoreTheFieldsAndTheNextSceneLoadsThem) {
    {
        // This scene sits in its own block so that it is gone before the second one is built and
        // only the store links the two.
        Scene scene;
        scene.CreateGameObject("SaveManager").AddComponent<SaveManager>();
        auto& upgrades = scene.CreateGameObject("Upgrades").AddComponent<UpgradeSaveData>();
        auto& player = scene.CreateGameObject("Player").AddComponent<PlayerSaveData>();
        scene.Start();
        upgrades.upgradeSaveDataItems = {4, 4};
        upgrades.Save();
        EXPECT_EQ(KeyValueSave::Load<std::vector<int>>("UpgradesupgradeSaveDataItems"),
                  (std::vector<int>{4, 4}));
        player.playerPosition = {0, 5, 0};
        // Assigning a field stores nothing by itself: the value from the first load, (0, 0, 0),
        // remains until the object is destroyed.
        EXPECT_EQ(KeyValueSave::Load<Vec3>("PlayerplayerPosition"), Vec3(0, 0, 0));
        scene.Destroy(player.gameObject);
        scene.Step(0.016f);
        EXPECT_EQ(KeyValueSave::Load<Vec3>("PlayerplayerPosition"), Vec3(0, 5, 0));
    }
    // The manager's instance pointer has to be cleared with its scene, or it would dangle until
    // the next manager appears.
    EXPECT_EQ(SaveManager::Instance(), nullptr);

    Scene scene;
    scene.CreateGameObject("SaveManager").AddComponent<SaveManager>();
    // The objects carry the same names as before, since the names are part of the keys.
    auto& upgrades = scene.CreateGameObject("Upgrades").AddComponent<UpgradeSaveData>();
    upgrades.upgradeSaveDataItems = {9};  // authored, but the stored list wins
    auto& player = scene.CreateGameObject("Player").AddComponent<PlayerSaveData>();
    scene.Start();
    EXPECT_EQ(upgrades.upgradeSaveDataItems, (std::vector<int>{4, 4}));
    EXPECT_EQ(player.playerPosition, Vec3(0, 5, 0));
}

// The creation orders put the manager first whatever the order the scene lists its objects in,
// and components made later in the game are loaded as they are created.
TEST_F(SaveManagerTest, ComponentsAreLoadedWhateverTheirPlaceInTheScene) {
    KeyValueSave::Save("PlayerplayerPosition", Vec3(7, 7, 7));
    KeyValueSave::Save("LaterplayerPosition", Vec3(8, 8, 8));
    Scene scene;
    // Created ahead of the manager on purpose; its position must still be loaded.
    auto& first = scene.CreateGameObject("Player").AddComponent<PlayerSaveData>();
    scene.CreateGameObject("SaveManager").AddComponent<SaveManager>();
    scene.Start();
    EXPECT_EQ(first.playerPosition, Vec3(7, 7, 7));

    scene.Step(0.016f);
    auto& later = scene.CreateGameObject("Later").AddComponent<PlayerSaveData>();
    // No frame is stepped after the creation, so the stored position must already be in place when
    // AddComponent returns.
    EXPECT_EQ(later.playerPosition, Vec3(8, 8, 8));
}

// Whatever the order the scene lists its objects in, every loaded component is saved when the
// scene closes, also one that the scene tears down after the manager.
TEST_F(SaveManagerTest, ClosingTheSceneSavesComponentsListedBeforeOrAfterTheManager) {
    {
        Scene scene;
        auto& before = scene.CreateGameObject("Before").AddComponent<PlayerSaveData>();
        scene.CreateGameObject("SaveManager").AddComponent<SaveManager>();
        auto& after = scene.CreateGameObject("After").AddComponent<PlayerSaveData>();
        // Never woken, so never loaded: its authored value must not overwrite the stored one.
        GameObject& asleep = scene.CreateGameObject("Asleep");
        // Switched off before the component is added, so that adding it does not wake it.
        asleep.SetActive(false);
        asleep.AddComponent<PlayerSaveData>().playerPosition = {9, 9, 9};
        scene.Start();
        // Save is not called for either component, so the values checked below can only have been
        // written while the scene closed.
        before.playerPosition = {1, 0, 0};
        after.playerPosition = {2, 0, 0};
    }
    EXPECT_EQ(KeyValueSave::Load<Vec3>("BeforeplayerPosition"), Vec3(1, 0, 0));
    EXPECT_EQ(KeyValueSave::Load<Vec3>("AfterplayerPosition"), Vec3(2, 0, 0));
    // The key is missing altogether: neither the start of the scene nor its end wrote the sleeping
    // component's (9, 9, 9).
    EXPECT_FALSE(KeyValueSave::Exists("AsleepplayerPosition"));
}

TEST_F(SaveManagerTest, InheritedFieldsAreSavedAndNotSavedFieldsAreNot) {
    // Stored before the scene exists, so that 42 must replace the authored 10.
    KeyValueSave::Save("Heroscore", 42);
    Scene scene;
    scene.CreateGameObject("SaveManager").AddComponent<SaveManager>();
    auto& hero = scene.CreateGameObject("Hero").AddComponent<PlayerWithScoreSaveData>();
    hero.playerPosition = {1, 0, 0};
    scene.Start();
    EXPECT_EQ(hero.score, 42);
    EXPECT_EQ(SavedKeys(), (std::vector<std::string>{"HeroplayerPosition", "Heroscore"}));
    hero.note = "changed";
    hero.score = 43;
    hero.Save();
    EXPECT_EQ(KeyValueSave::Load<int>("Heroscore"), 43);
    // NotSaved keeps the note out of an explicit Save too, not just out of the first load.
    EXPECT_FALSE(KeyValueSave::Exists("Heronote"));
}

// A stored value of another type (a field whose type changed between versions) is replaced by
// the field's current value instead of being forced into it.
TEST_F(SaveManagerTest, AStoredValueOfAnotherTypeIsReplaced) {
    // A string under a key whose field is a Vec3: the field keeps (3, 3, 3), and the start of the
    // scene writes that over the text.
    KeyValueSave::Save("PlayerplayerPosition", std::string("somewhere"));
    Scene scene;
    scene.CreateGameObject("SaveManager").AddComponent<SaveManager>();
    auto& player = scene.CreateGameObject("Player").AddComponent<PlayerSaveData>();
    player.playerPosition = {3, 3, 3};
    scene.Start();
    EXPECT_EQ(player.playerPosition, Vec3(3, 3, 3));
    EXPECT_EQ(KeyValueSave::Load<Vec3>("PlayerplayerPosition"), Vec3(3, 3, 3));
}

TEST_F(SaveManagerTest, WithoutAManagerNothingIsLoadedOrSaved) {
    KeyValueSave::Save("PlayerplayerPosition", Vec3(7, 7, 7));
    Scene scene;
    auto& player = scene.CreateGameObject("Player").AddComponent<PlayerSaveData>();
    scene.Start();
    EXPECT_EQ(player.playerPosition, Vec3(0, 0, 0));
    player.playerPosition = {1, 1, 1};
    // With no manager, Save leaves the store alone: (7, 7, 7) stays, and neither the field's start
    // value nor (1, 1, 1) replaces it.
    player.Save();
    EXPECT_EQ(KeyValueSave::Load<Vec3>("PlayerplayerPosition"), Vec3(7, 7, 7));
}

TEST_F(SaveManagerTest, FieldHelpersSaveAndLoadByName) {
    SaveManager::SaveField("coins", 12);
    int coins = 0;
    SaveManager::LoadField("coins", coins);
    EXPECT_EQ(coins, 12);
    int untouched = 5;
    // A missing key leaves the variable as it was, so a caller can put its default there
    // beforehand.
    SaveManager::LoadField("missing", untouched);
    EXPECT_EQ(untouched, 5);
    float wrongType = 1.5f;
    // The stored int 12 is not converted to a float; on a type mismatch the variable keeps its
    // 1.5.
    SaveManager::LoadField("coins", wrongType);
    EXPECT_EQ(wrongType, 1.5f);
}

}  // namespace
}  // namespace zorvik
