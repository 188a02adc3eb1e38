// The stage frames and the level number on the HUD.

#include "game/puzzle/stage_display.h"
#include "game/puzzle/level_text_setter.h"
#include "tests/game/puzzle/puzzle_fixture.h"

namespace zorvik::test {
namespace {

// Raises the game's events by hand and checks what two HUD components make of them: which stage
// images are switched on, and what the level label says. The components get their images and text
// before scene.Start, and no game manager takes part.
class StageDisplayTest : public SceneTest {
protected:
    Image& MakeImage(const char* name, Transform& parent) {
        return scene.CreateGameObject(name, &parent).AddComponent<Image>();
    }
};

TEST_F(StageDisplayTest, FramesShowTheStagesAndFillsTheOnesReached) {
    GameObject& root = scene.CreateGameObject("Stages");
    StageDisplay& display = root.AddComponent<StageDisplay>();
    Image* images[8];
    // The order here is also the column order of Case::shown, so the two must change together.
    const char* names[8] = {"1", "1 fill", "link 1", "2", "2 fill", "link 2", "3", "3 fill"};
    for (int i = 0; i < 8; ++i) images[i] = &MakeImage(names[i], root.transform);
    display.stage1Frame = images[0];
    display.stage1Fill = images[1];
    display.link1 = images[2];
    display.stage2Frame = images[3];
    display.stage2Fill = images[4];
    display.link2 = images[5];
    display.stage3Frame = images[6];
    display.stage3Fill = images[7];
    scene.Start();
    struct Case {
        int index, count;
        const char* shown;  // per image, in the order above
    };
    // A fill follows the stage index alone, also where its frame is hidden.
    for (const Case& c : {Case{0, 1, "11000000"}, Case{1, 1, "11001000"}, Case{0, 2, "11110000"},
                          Case{1, 2, "11111000"}, Case{0, 3, "11110110"}, Case{2, 3, "11111111"},
                          Case{3, 3, "11111111"}}) {
        // The display leaves this image alone, so the leading 1 in each expected string comes from
        // this line.
        images[0]->gameObject.SetActive(true);
        EventManager::OnStageIndexChanged(c.index, c.count);
        std::string shown;
        for (Image* image : images) shown += image->gameObject.IsActiveSelf() ? '1' : '0';
        EXPECT_EQ(shown, c.shown) << c.index << " of " << c.count;
    }
    images[0]->gameObject.SetActive(false);
    EventManager::OnStageIndexChanged(0, 1);
    EXPECT_FALSE(images[0]->gameObject.IsActiveSelf()) << "the first frame is never touched";
}

TEST_F(StageDisplayTest, TheLevelTextIsASpaceAndTheSavedLevel) {
    GameObject& root = scene.CreateGameObject("Level");
    LevelTextSetter& setter = root.AddComponent<LevelTextSetter>();
    setter.text = &scene.CreateGameObject("Label", &root.transform).AddComponent<Text>();
    scene.Start();
    LevelSaveData::SetLevel(12);
    EventManager::OnGameStateChanged(GameState::FinishSuccess, GameState::Menu);
    EXPECT_EQ(setter.text->text, " 12");
    // A second value shows that the level is read again at the event, not kept from the first
    // time.
    LevelSaveData::SetLevel(13);
    EventManager::OnGameStateChanged(GameState::Menu, GameState::Menu);
    EXPECT_EQ(setter.text->text, " 13") << "whatever the states";
}

}  // namespace
}  // namespace zorvik::test
