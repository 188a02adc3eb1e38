// The event hub: each raise reaches its own event with its arguments, in subscription order.

#include "game/core/event_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"

namespace zorvik {
namespace {

// Turns each event it receives into one line of text, "tag: event arguments", in a log shared by
// several listeners. One vector therefore shows which listener ran, with what, and in which order.
class Listener : public Component {
public:
    // Borrowed from the fixture and used without a null check, so it must be set before the first
    // event arrives.
    std::vector<std::string>* log = nullptr;
    std::string tag;

    // std::to_string takes the bool as an int, so a win is written as "1" and not as "true".
    void Finished(bool won) { Note("GameplayFinished " + std::to_string(won)); }
    void Started() { Note("GameplayStarted"); }
    void Changed(GameState from, GameState to) {
        Note(std::string("GameStateChanged ") + GameStateName(from) + " " + GameStateName(to));
    }
    // Plays the part of a fade screen that covers at once: the line is written first, then the
    // callback runs inside the raise. An empty callback is allowed.
    void Faded(GameState to, Action done) {
        Note(std::string("GameStateFaded ") + GameStateName(to));
        if (done) done();
    }
    // Only x is written, cut to a whole number, so {3, 0, 0} reads "3"; y and z could change
    // without this log showing it.
    void FreeSpin(Vec3 when) { Note("FreeSpinReadyWhen " + std::to_string(int(when.x))); }
    void LoginReward(Vec3 when) { Note("LoginRewardWhen " + std::to_string(int(when.x))); }
    void LastBlock() { Note("LastBlockRemoved"); }
    void Stage(int index, int count) {
        Note("StageIndexChanged " + std::to_string(index) + "/" + std::to_string(count));
    }
    void Ship() { Note("ShipPlaced"); }
    void Undo() { Note("UndoPowerUsed"); }
    void Shuffle() { Note("ShufflePowerUsed"); }
    void Block(GameBlock&) { Note("GameBlockRemoved"); }

    // Called by the test and not from Awake, so a test can also subscribe single handlers in an
    // order of its own.
    void SubscribeAll() {
        EventManager::GameplayFinished.Subscribe(this, &Listener::Finished);
        EventManager::GameplayStarted.Subscribe(this, &Listener::Started);
        EventManager::GameStateChanged.Subscribe(this, &Listener::Changed);
        EventManager::GameStateFaded.Subscribe(this, &Listener::Faded);
        EventManager::FreeSpinReadyWhen.Subscribe(this, &Listener::FreeSpin);
        EventManager::LoginRewardWhen.Subscribe(this, &Listener::LoginReward);
        EventManager::LastBlockRemoved.Subscribe(this, &Listener::LastBlock);
        EventManager::StageIndexChanged.Subscribe(this, &Listener::Stage);
        EventManager::ShipPlaced.Subscribe(this, &Listener::Ship);
        EventManager::UndoPowerUsed.Subscribe(this, &Listener::Undo);
        EventManager::ShufflePowerUsed.Subscribe(this, &Listener::Shuffle);
        EventManager::GameBlockRemoved.Subscribe(this, &Listener::Block);
    }

protected:
    // The events are static and outlive the scene. A subscription left behind would call into a
    // destroyed listener in a later test. Removing from events this listener never joined is
    // expected here, since some tests subscribe to one only. An event added to SubscribeAll needs
    // its line here too.
    void OnDestroy() override {
        EventManager::GameplayFinished.UnsubscribeAll(this);
        EventManager::GameplayStarted.UnsubscribeAll(this);
        EventManager::GameStateChanged.UnsubscribeAll(this);
        EventManager::GameStateFaded.UnsubscribeAll(this);
        EventManager::FreeSpinReadyWhen.UnsubscribeAll(this);
        EventManager::LoginRewardWhen.UnsubscribeAll(this);
        EventManager::LastBlockRemoved.UnsubscribeAll(this);
        EventManager::StageIndexChanged.UnsubscribeAll(this);
        EventManager::ShipPlaced.UnsubscribeAll(this);
        EventManager::UndoPowerUsed.UnsubscribeAll(this);
        EventManager::ShufflePowerUsed.UnsubscribeAll(this);
        EventManager::GameBlockRemoved.UnsubscribeAll(this);
    }

private:
    void Note(const std::string& what) { log->push_back(tag + ": " + what); }
};

class EventManagerTest : public ::testing::Test {
protected:
    // Gives the listener its log and tag but subscribes it to nothing; that is left to the caller.
    Listener& Make(const char* tag) {
        Listener& l = scene.CreateGameObject(tag).AddComponent<Listener>();
        l.log = &log;
        l.tag = tag;
        return l;
    }
    Scene scene;
    // Declared after the scene and therefore destroyed before it, so nothing that runs while the
    // scene is torn down may write to the log.
    std::vector<std::string> log;
};

TEST_F(EventManagerTest, EachRaiseReachesItsOwnEventWithItsArguments) {
    scene.Start();
    Make("a").SubscribeAll();
    EventManager::OnGameplayFinished(true);
    EventManager::OnGameplayStarted();
    EventManager::OnGameStateChanged(GameState::Menu, GameState::Gameplay);
    // Captured by reference, which works because the listener runs the callback before
    // OnGameStateFaded returns.
    bool covered = false;
    EventManager::OnGameStateFaded(GameState::Menu, [&] { covered = true; });
    EventManager::OnFreeSpinReadyWhen({3, 0, 0});
    EventManager::OnLoginRewardWhen({24, 0, 0});
    EventManager::OnLastBlockRemoved();
    EventManager::OnStageIndexChanged(1, 3);
    EventManager::OnShipPlaced();
    EventManager::OnUndoPowerUsed();
    EventManager::OnShufflePowerUsed();
    EXPECT_TRUE(covered);
    // The whole log is compared: eleven raises, eleven lines. An event that reached a second
    // handler as well would add a line and fail here.
    EXPECT_EQ(
        log, (std::vector<std::string>{
                 "a: GameplayFinished 1", "a: GameplayStarted", "a: GameStateChanged Menu Gameplay",
                 "a: GameStateFaded Menu", "a: FreeSpinReadyWhen 3", "a: LoginRewardWhen 24",
                 "a: LastBlockRemoved", "a: StageIndexChanged 1/3", "a: ShipPlaced",
                 "a: UndoPowerUsed", "a: ShufflePowerUsed"}));
}

TEST_F(EventManagerTest, HandlersRunInSubscriptionOrderAndCountTwiceWhenAddedTwice) {
    scene.Start();
    Listener& a = Make("a");
    Listener& b = Make("b");
    // b was created second but subscribes first, so the expected order can only come from the
    // subscriptions, not from the age of the objects.
    EventManager::ShipPlaced.Subscribe(&b, &Listener::Ship);
    EventManager::ShipPlaced.Subscribe(&a, &Listener::Ship);
    EventManager::ShipPlaced.Subscribe(&b, &Listener::Ship);
    EventManager::OnShipPlaced();
    EXPECT_EQ(log, (std::vector<std::string>{"b: ShipPlaced", "a: ShipPlaced", "b: ShipPlaced"}));
    log.clear();
    // One call removes one of b's two entries, and it is the later one: b, a, b becomes b, a.
    // Removing the earlier one would have left a, b.
    EventManager::ShipPlaced.Unsubscribe(&b, &Listener::Ship);  // a fresh handler, the same pair
    EventManager::OnShipPlaced();
    EXPECT_EQ(log, (std::vector<std::string>{"b: ShipPlaced", "a: ShipPlaced"}));
    log.clear();
    // b still holds one subscription at this point. Its OnDestroy has to clear it within this
    // call, because the event is raised again with no frame in between.
    DestroyImmediate(b.gameObject);
    DestroyImmediate(a.gameObject);
    EventManager::OnShipPlaced();  // nobody listens: nothing happens
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace zorvik
