/*
 * Checks a host that clones mini games from a list of templates and passes their events on.
 * Creating a game makes it the active one and announces it; games made earlier stay in the scene
 * and still report through the host. Destroying removes just the active game.
 */
#include "game/runtimes/mini_game_controller.h"

#include <gtest/gtest.h>

#include "engine/core/core.h"

namespace zorvik {
namespace {

// Opens the base class's raise calls to the tests, so an outcome can be triggered without playing.
class CoinToss : public MiniGame {
public:
    void Win() { RaiseCompleted(); }
    void Lose() { RaiseFailed(); }
    void Begin() { RaiseStarted(); }
};

class MiniGameHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& object = scene.CreateGameObject("Mini Games");
        host = &object.AddComponent<MiniGameController>();
        host->miniGames.push_back(Template<MiniGame>([](Scene& s, Transform* parent) -> MiniGame& {
            GameObject& root = s.CreateGameObject("Coin Toss", parent);
            s.CreateGameObject("Coin", &root.transform);
            return root.AddComponent<CoinToss>();
        }));
        // The four events share one handler, so the list shows which game was named and in what
        // order, but not by which event.
        host->OnMiniGameCreated.Subscribe(this, &MiniGameHostTest::Heard);
        host->OnMiniGameStarted.Subscribe(this, &MiniGameHostTest::Heard);
        host->OnMiniGameCompleted.Subscribe(this, &MiniGameHostTest::Heard);
        host->OnMiniGameFailed.Subscribe(this, &MiniGameHostTest::Heard);
        scene.Start();
    }
    void Heard(MiniGame& game) { heard.push_back(&game); }

    Scene scene;
    MiniGameController* host = nullptr;
    std::vector<MiniGame*> heard;
};

TEST_F(MiniGameHostTest, ASecondCreateLeavesTheFirstAndNamesOnlyTheSecond) {
    MiniGame* first = host->CreateMiniGame(0);
    MiniGame* second = host->CreateMiniGame(0);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(host->ActiveMiniGame(), second);
    EXPECT_EQ(first->transform.Parent(), &host->transform);
    EXPECT_EQ(heard, (std::vector<MiniGame*>{first, second}));
    // Both still report through the host.
    heard.clear();
    // The first game is no longer active, yet its events still have to arrive.
    static_cast<CoinToss*>(first)->Win();
    static_cast<CoinToss*>(second)->Lose();
    static_cast<CoinToss*>(second)->Begin();
    EXPECT_EQ(heard, (std::vector<MiniGame*>{first, second, second}));

    // A Ref would turn empty if the first game were destroyed along with the active one.
    Ref<MiniGame> firstRef = first;
    host->DestroyMiniGame();
    // The clone goes at the end of the frame, so the children are counted after a step.
    scene.Step(1.0f / 60);
    EXPECT_TRUE(firstRef);
    EXPECT_EQ(host->ActiveMiniGame(), nullptr);
    // The whole clone goes, not just its component.
    EXPECT_EQ(host->transform.ChildCount(), 1);
}

TEST_F(MiniGameHostTest, AnIndexOutsideTheListCreatesNothing) {
    LogCapture log;
    // The list holds one template, so 1 is the first index past its end.
    for (int index : {-1, 1, 7}) {
        EXPECT_EQ(host->CreateMiniGame(index), nullptr) << index;
    }
    EXPECT_EQ(log.Count("No mini game"), 3);
    EXPECT_TRUE(heard.empty());
    host->DestroyMiniGame();  // nothing to destroy: nothing happens
    EXPECT_EQ(host->transform.ChildCount(), 0);
}

}  // namespace
}  // namespace zorvik
