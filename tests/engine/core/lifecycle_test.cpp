// The order in which the scene calls component hooks, seen through a component that logs them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"

namespace zorvik {
namespace {

// One log for all components, so hooks of different objects appear in a single sequence. It is
// global so that it outlives a scene and can still be read after the teardown.
std::vector<std::string> g_log;

// Each hook writes its entry before it runs a callback, so hooks set off by that callback appear
// after their cause. The callbacks are public because tests set them once AddComponent has
// returned the component.
class Logger : public Component {
public:
    explicit Logger(std::string tag, int order = 0) : _tag(std::move(tag)), _order(order) {}
    // Lower numbers run first, and the default is 0.
    int ExecutionOrder() const override { return _order; }

    std::function<void(Logger&)> onUpdate;
    std::function<void(Logger&)> onAwake;

protected:
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { g_log.push_back(_tag + "." + hook); }
    std::string _tag;
    int _order;
};

class LifecycleTest : public testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    // Hands over the log and leaves it empty, so each expectation covers only the hooks since the
    // last call. Tests also call it just to discard the setup's entries.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(g_log);
        return taken;
    }
    using Log = std::vector<std::string>;
    Scene scene;
};

TEST_F(LifecycleTest, SceneStartRunsAwakesThenEnablesInExecutionOrderAndStartsOnFirstFrame) {
    // Creation order deliberately differs from execution order.
    scene.CreateGameObject("a").AddComponent<Logger>("bgm", 100);
    scene.CreateGameObject("b").AddComponent<Logger>("plain", 0);
    scene.CreateGameObject("c").AddComponent<Logger>("save", -1000);
    scene.CreateGameObject("d").AddComponent<Logger>("data", -500);
    scene.CreateGameObject("e").AddComponent<Logger>("custom", 50);
    EXPECT_TRUE(Take().empty()) << "hooks wait for the scene to start";

    // Every Awake runs before the first OnEnable, so an OnEnable can count on all the others being
    // awake. Within each phase the order is -1000, -500, 0, 50, 100.
    scene.Start();
    EXPECT_EQ(Take(), (Log{"save.Awake", "data.Awake", "plain.Awake", "custom.Awake", "bgm.Awake",
                           "save.OnEnable", "data.OnEnable", "plain.OnEnable", "custom.OnEnable",
                           "bgm.OnEnable"}));
    scene.Step(0.016f);
    const Log frame = Take();
    // All five starts come before any update, which puts the first Update at index 5.
    const Log starts(frame.begin(), frame.begin() + 5);
    EXPECT_EQ(starts, (Log{"save.Start", "data.Start", "plain.Start", "custom.Start", "bgm.Start"}));
    EXPECT_EQ(frame[5], "save.Update");
    EXPECT_EQ(frame.back(), "bgm.LateUpdate");
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWaitsForItsFirstActivation) {
    scene.Start();
    GameObject& object = scene.CreateGameObject("later");
    // This has to come before AddComponent: in a running scene a component added to an active
    // object is awakened at once.
    object.SetActive(false);
    object.AddComponent<Logger>("x");
    scene.Advance(0.1f);
    EXPECT_TRUE(Take().empty());

    // Activation runs Awake and OnEnable inside the call; Start waits for the next frame.
    object.SetActive(true);
    EXPECT_EQ(Take(), (Log{"x.Awake", "x.OnEnable"}));
    scene.Step(0.016f);
    EXPECT_EQ(Take(), (Log{"x.Start", "x.Update", "x.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveParentKeepsChildAsleepAndDeactivationDisablesTheSubtree) {
    scene.Start();
    GameObject& parent = scene.CreateGameObject("parent");
    parent.SetActive(false);
    GameObject& child = scene.CreateGameObject("child", &parent.transform);
    child.AddComponent<Logger>("child");
    // An object has its own flag and a state that also depends on its parents. The child's flag
    // stays true while the inactive parent keeps it asleep, which is why waking the parent is
    // enough to wake it.
    EXPECT_FALSE(child.IsActiveInHierarchy());
    EXPECT_TRUE(child.IsActiveSelf());
    EXPECT_TRUE(Take().empty());

    parent.SetActive(true);
    EXPECT_EQ(Take(), (Log{"child.Awake", "child.OnEnable"}));
    scene.Step(0.016f);
    // Drops the Start and the hooks of the first frame, so that what follows shows only the effect
    // of the deactivation.
    Take();
    parent.SetActive(false);
    EXPECT_EQ(Take(), (Log{"child.OnDisable"}));
    scene.Step(0.016f);
    EXPECT_TRUE(Take().empty()) << "no Update while inactive";
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Log{"child.OnEnable"})) << "Awake and Start happen once";
    scene.Step(0.016f);
    EXPECT_EQ(Take(), (Log{"child.Update", "child.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButNeitherEnabledNorStarted) {
    scene.Start();
    GameObject& object = scene.CreateGameObject("o");
    // Kept inactive while the component is switched off; on an active object OnEnable would
    // already have run before SetEnabled(false).
    object.SetActive(false);
    Logger& logger = object.AddComponent<Logger>("x");
    logger.SetEnabled(false);
    object.SetActive(true);
    EXPECT_EQ(Take(), (Log{"x.Awake"}));
    scene.Step(0.016f);
    EXPECT_TRUE(Take().empty());
    // Enabling calls OnEnable at once, and the Start held back until now comes in the next frame,
    // before the first Update.
    logger.SetEnabled(true);
    EXPECT_EQ(Take(), (Log{"x.OnEnable"}));
    scene.Step(0.016f);
    EXPECT_EQ(Take(), (Log{"x.Start", "x.Update", "x.LateUpdate"}));
}

TEST_F(LifecycleTest, TemplateInstantiationAwakesTheWholeTreeAfterItIsBuilt) {
    scene.Start();
    // Stays -1 if the root's Awake never runs, which tells that apart from an Awake that saw no
    // children.
    int childrenSeenInAwake = -1;
    // The builder sets onAwake after adding the component and creates the child after that. The
    // callback can only run, and see one child, if Awake is held back until the builder has
    // returned. The execution orders then put the child (-10) before the root (10), though it was
    // made later.
    Template<Logger> prefab([&](Scene& s, Transform* parent) -> Logger& {
        GameObject& root = s.CreateGameObject("root", parent);
        Logger& logger = root.AddComponent<Logger>("root", 10);
        logger.onAwake = [&](Logger& self) { childrenSeenInAwake = self.transform.ChildCount(); };
        GameObject& child = s.CreateGameObject("child", &root.transform);
        child.AddComponent<Logger>("child", -10);
        return logger;
    });
    Logger& made = prefab.Instantiate();
    EXPECT_EQ(childrenSeenInAwake, 1);
    EXPECT_EQ(Take(), (Log{"child.Awake", "root.Awake", "child.OnEnable", "root.OnEnable"}));
    EXPECT_EQ(made.gameObject.name, "root");

    // A replaced template reaches every copy of it.
    Template<Logger> copy = prefab;
    // The copy was made before the replacement yet builds the new object, so copies share one
    // builder.
    prefab.Replace([](Scene& s, Transform* parent) -> Logger& {
        return s.CreateGameObject("light", parent).AddComponent<Logger>("light");
    });
    EXPECT_EQ(copy.Instantiate().gameObject.name, "light");
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameAndRunsDisableThenDestroy) {
    scene.Start();
    GameObject& victim = scene.CreateGameObject("victim");
    Logger& logger = victim.AddComponent<Logger>("v");
    GameObject& child = scene.CreateGameObject("child", &victim.transform);
    child.AddComponent<Logger>("c");
    scene.Step(0.016f);
    Take();

    // Both references are taken while the objects live, so that they can show afterwards that the
    // parent and the child's component are gone.
    Ref<GameObject> ref(victim);
    Ref<Logger> childLogger(child.GetComponent<Logger>());
    logger.onUpdate = [&](Logger& self) { scene.Destroy(self.gameObject); };
    scene.Step(0.016f);
    const Log log = Take();
    // The destruction handles the tree in two passes: everything is disabled, parent first, and
    // only then destroyed.
    EXPECT_EQ(log, (Log{"v.Update", "v.OnDisable", "c.OnDisable", "v.OnDestroy", "c.OnDestroy"}))
        << "the child is not updated once its parent is being destroyed; no LateUpdate";
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childLogger);
    // The child was never destroyed by name; it goes with its parent.
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyImmediateOfAnotherObjectDuringUpdateIsSafe) {
    scene.Start();
    Logger& first = scene.CreateGameObject("first").AddComponent<Logger>("first", -1);
    GameObject& second = scene.CreateGameObject("second");
    second.AddComponent<Logger>("second", 1);
    scene.Step(0.016f);
    Take();
    // The order -1 makes first run while second still waits for its Update in the same frame. The
    // immediate destruction runs both closing hooks inside the call, so they are logged before
    // "first.LateUpdate", and the rest of the frame passes over second.
    first.onUpdate = [&](Logger&) { scene.DestroyImmediate(second); };
    scene.Step(0.016f);
    EXPECT_EQ(Take(), (Log{"first.Update", "second.OnDisable", "second.OnDestroy", "first.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    scene.Start();
    Logger& spawner = scene.CreateGameObject("spawner").AddComponent<Logger>("spawner");
    scene.Step(0.016f);
    Take();
    spawner.onUpdate = [&](Logger& self) {
        self.onUpdate = nullptr;
        scene.CreateGameObject("new").AddComponent<Logger>("new");
    };
    scene.Step(0.016f);
    // The new object is awakened and enabled inside the spawner's Update, but takes no further
    // part in this frame.
    EXPECT_EQ(Take(), (Log{"spawner.Update", "new.Awake", "new.OnEnable", "spawner.LateUpdate"}));
    scene.Step(0.016f);
    // Its Start now comes before all updates, even that of the older spawner.
    EXPECT_EQ(Take(), (Log{"new.Start", "spawner.Update", "new.Update", "spawner.LateUpdate",
                           "new.LateUpdate"}));
}

TEST_F(LifecycleTest, SceneTeardownDisablesAndDestroysEverything) {
    {
        // A scene of its own, so that the end of this block destroys it while the log can still be
        // checked.
        Scene local;
        local.CreateGameObject("a").AddComponent<Logger>("a");
        local.Start();
        // Removes the Awake and OnEnable entries, leaving the log to the hooks of the destructor.
        Take();
    }
    EXPECT_EQ(Take(), (Log{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentLookupsOnObjectChildrenAndParents) {
    GameObject& root = scene.CreateGameObject("root");
    GameObject& mid = scene.CreateGameObject("mid", &root.transform);
    GameObject& leaf = scene.CreateGameObject("leaf", &mid.transform);
    // The leaf's component is added first, yet FindObjectOfType below returns the root's, so the
    // order of adding does not decide the result.
    Logger& leafLogger = leaf.AddComponent<Logger>("leaf");
    Logger& rootLogger = root.AddComponent<Logger>("root");
    scene.Start();

    EXPECT_EQ(root.GetComponent<Logger>(), &rootLogger);
    EXPECT_EQ(mid.GetComponent<Logger>(), nullptr);
    EXPECT_EQ(mid.GetComponentInChildren<Logger>(), &leafLogger);
    EXPECT_EQ(mid.GetComponentInParent<Logger>(), &rootLogger);
    // A search through children includes the object itself: the root's own Logger and the leaf's
    // make two.
    EXPECT_EQ(root.GetComponentsInChildren<Logger>().size(), 2u);
    // Switching off mid also hides the leaf below it. The plain search then finds one component,
    // and passing true brings the inactive one back.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentsInChildren<Logger>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Logger>(true).size(), 2u);
    // Find takes a path from the top or a bare name, and finds the leaf although its parent is
    // inactive at this point.
    EXPECT_EQ(scene.Find("root/mid/leaf"), &leaf);
    EXPECT_EQ(scene.Find("leaf"), &leaf);
    EXPECT_EQ(scene.FindObjectOfType<Logger>(), &rootLogger);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDisables) {
    scene.Start();
    GameObject& hidden = scene.CreateGameObject("hidden");
    hidden.SetActive(false);
    GameObject& object = scene.CreateGameObject("object");
    object.AddComponent<Logger>("o");
    // Drops the Awake and OnEnable that AddComponent caused in the running scene.
    Take();
    // The object's own flag does not change; the new parent alone makes it inactive, and OnDisable
    // runs inside the call.
    object.transform.SetParent(&hidden.transform);
    EXPECT_EQ(Take(), (Log{"o.OnDisable"}));
    // A null parent moves it back to the top level, where it is active again. Only OnEnable
    // follows, since Awake has already run.
    object.transform.SetParent(nullptr);
    EXPECT_EQ(Take(), (Log{"o.OnEnable"}));
}

}  // namespace
}  // namespace zorvik
