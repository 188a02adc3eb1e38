// The scene calls Update and LateUpdate only on components whose class has them, in the same order
// as it would call every component, and keeps doing so through enabling, disabling and destroying.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"

namespace zorvik {
namespace {

std::vector<std::string> g_calls;

class Tagged : public Component {
public:
    explicit Tagged(std::string tag, int order = 0) : tag(std::move(tag)), _order(order) {}
    int ExecutionOrder() const override { return _order; }
    std::string tag;

private:
    int _order;
};

// No frame hooks at all: never called, and nothing to see.
class Still : public Tagged {
public:
    using Tagged::Tagged;
};

class Mover : public Tagged {
public:
    using Tagged::Tagged;
    std::function<void()> onUpdate;

protected:
    void Update() override {
        g_calls.push_back(tag + ".Update");
        if (onUpdate) onUpdate();
    }
};

class Follower : public Tagged {
public:
    using Tagged::Tagged;

protected:
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
};

// The hooks come from a base between the class and Component.
class Animated : public Tagged {
public:
    using Tagged::Tagged;

protected:
    void Update() override { g_calls.push_back(tag + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
};
class Spinner : public Animated {
public:
    using Animated::Animated;
};

// Classes that cannot be looked into from outside are called as before.
class Secretive : public Tagged {
public:
    using Tagged::Tagged;

private:
    void Update() override { g_calls.push_back(tag + ".Update"); }
};
class Sealed final : public Tagged {
public:
    using Tagged::Tagged;

protected:
    void LateUpdate() override { g_calls.push_back(tag + ".LateUpdate"); }
};

using Calls = std::vector<std::string>;

Calls Frame(Scene& scene) {
    g_calls.clear();
    scene.Step(1.0f / 60.0f);
    return g_calls;
}

TEST(UpdateListsTest, ClassesWithoutTheHookAreLeftOffTheList) {
    EXPECT_FALSE(detail::HasOwnUpdate<Still>());
    EXPECT_FALSE(detail::HasOwnLateUpdate<Still>());
    EXPECT_TRUE(detail::HasOwnUpdate<Mover>());
    EXPECT_FALSE(detail::HasOwnLateUpdate<Mover>());
    EXPECT_TRUE(detail::HasOwnUpdate<Spinner>());
    EXPECT_TRUE(detail::HasOwnLateUpdate<Spinner>());
    EXPECT_TRUE(detail::HasOwnUpdate<Secretive>());
    EXPECT_TRUE(detail::HasOwnLateUpdate<Sealed>());
}

TEST(UpdateListsTest, EveryClassWithAHookIsCalledInExecutionOrderThenCreation) {
    Scene scene;
    // Creation order differs from execution order; the still ones sit between the others.
    scene.CreateGameObject("a").AddComponent<Mover>("mover", 10);
    scene.CreateGameObject("b").AddComponent<Still>("still", -5);
    GameObject& shared = scene.CreateGameObject("c");
    shared.AddComponent<Spinner>("spinner", -5);
    shared.AddComponent<Still>("still2", 0);
    shared.AddComponent<Follower>("follower", 0);
    scene.CreateGameObject("d").AddComponent<Secretive>("secretive", 0);
    scene.CreateGameObject("e").AddComponent<Sealed>("sealed", -20);
    scene.Start();
    const Calls expected{"spinner.Update",    "secretive.Update",   "mover.Update",
                         "sealed.LateUpdate", "spinner.LateUpdate", "follower.LateUpdate"};
    EXPECT_EQ(Frame(scene), expected);
    // Added after the lists were made: merged into its place.
    scene.CreateGameObject("f").AddComponent<Mover>("early", -10);
    scene.CreateGameObject("g").AddComponent<Still>("still3", -10);
    Frame(scene);  // its Start
    const Calls merged{"early.Update",       "spinner.Update",    "secretive.Update",
                       "mover.Update",       "sealed.LateUpdate", "spinner.LateUpdate",
                       "follower.LateUpdate"};
    EXPECT_EQ(Frame(scene), merged);
}

TEST(UpdateListsTest, DisabledInactiveAndDestroyedComponentsAreNotCalled) {
    Scene scene;
    Mover& first = scene.CreateGameObject("a").AddComponent<Mover>("first");
    Still& still = scene.CreateGameObject("b").AddComponent<Still>("still");
    GameObject& secondObject = scene.CreateGameObject("c");
    Mover& second = secondObject.AddComponent<Mover>("second");
    GameObject& thirdObject = scene.CreateGameObject("d");
    thirdObject.AddComponent<Mover>("third");
    scene.Start();
    EXPECT_EQ(Frame(scene), (Calls{"first.Update", "second.Update", "third.Update"}));

    second.SetEnabled(false);
    EXPECT_EQ(Frame(scene), (Calls{"first.Update", "third.Update"}));
    second.SetEnabled(true);
    secondObject.SetActive(false);
    EXPECT_EQ(Frame(scene), (Calls{"first.Update", "third.Update"}));
    secondObject.SetActive(true);
    EXPECT_EQ(Frame(scene), (Calls{"first.Update", "second.Update", "third.Update"}));

    // One destroyed now by an earlier Update, and one with no hooks: neither leaves a stale entry.
    first.onUpdate = [&] { scene.DestroyImmediate(thirdObject); };
    scene.DestroyImmediate(still);
    EXPECT_EQ(Frame(scene), (Calls{"first.Update", "second.Update"}));
    first.onUpdate = nullptr;
    scene.Destroy(second);  // no longer called, though it goes at the frame's end
    EXPECT_EQ(Frame(scene), (Calls{"first.Update"}));
    EXPECT_EQ(Frame(scene), (Calls{"first.Update"}));
}

}  // namespace
}  // namespace zorvik
