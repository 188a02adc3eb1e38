// Pools seen by their callers: which copy comes back, where it sits, what state it is in, and when
// a copy taken for a limited time goes back by itself.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/core.h"
#include "game/util/generic_pool.h"
#include "game/util/object_pool.h"

namespace zorvik {
namespace {

// Checks pools of game objects and of components through what a caller can observe. The fixture
// builds a pool in its own scene, sets its fields and starts the scene, which makes the idle
// copies; the tests then take copies, return them and look at identity, parent, scale and active
// state. Idle copies behave as a stack, and a request that finds none left builds a new copy from
// the template. Copies taken with a time limit are followed by advancing the scene's clock in
// steps just short of and just past the limit.
Template<GameObject> IconTemplate(Vec3 scale, std::string name = "Icon") {
    // Scale and name are captured by value because the template is kept in the pool and runs long
    // after this function has returned.
    return Template<GameObject>([scale, name](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& icon = scene.CreateGameObject(name, parent);
        icon.transform.SetLocalScale(scale);
        return icon;
    });
}

class ObjectPoolTest : public testing::Test {
protected:
    ObjectPool& MakePool(int size, Vec3 templateScale = {1, 1, 1}) {
        GameObject& holder = scene.CreateGameObject("Pool");
        // The pool stands away from the origin so that a world position can be told from a local
        // one in the parenting tests.
        holder.transform.SetLocalPosition({100, 0, 0});
        ObjectPool& made = holder.AddComponent<ObjectPool>();
        made.poolSize = size;
        made.poolObject = IconTemplate(templateScale);
        made.poolParent = &holder.transform;
        // Starting comes last: this is when the copies are made in advance, from the size,
        // template and parent set above.
        scene.Start();
        return made;
    }

    Scene scene;
};

TEST_F(ObjectPoolTest, CopiesMadeInAdvanceWaitSwitchedOffUnderTheParent) {
    ObjectPool& pool = MakePool(3);
    EXPECT_EQ(pool.IdleCount(), 3);
    ASSERT_EQ(pool.transform.ChildCount(), 3);
    for (Transform* child : pool.transform.Children())
        EXPECT_FALSE(child->gameObject.IsActiveSelf());
}

TEST_F(ObjectPoolTest, EmptyPoolBuildsACopyAsTheTemplateMakesItAndReusesItOnceReturned) {
    ObjectPool& pool = MakePool(0, {2, 2, 2});
    EXPECT_EQ(pool.IdleCount(), 0);
    // With no idle copy the template runs on demand, and the result is handed out switched on with
    // the template's own scale.
    GameObject* first = pool.GetObjectFromPool();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsActiveSelf());
    EXPECT_EQ(first->transform.LocalScale(), Vec3(2, 2, 2));
    EXPECT_EQ(first->transform.Parent(), &pool.transform);

    pool.SendToPool(*first, true);
    EXPECT_FALSE(first->IsActiveSelf());
    EXPECT_EQ(pool.GetObjectFromPool(), first);
    EXPECT_EQ(scene.ObjectCount(), 2u) << "the pool and one copy";
}

TEST_F(ObjectPoolTest, TheMostRecentlyReturnedCopyIsTakenNext) {
    ObjectPool& pool = MakePool(0);
    GameObject* a = pool.GetObjectFromPool();
    GameObject* b = pool.GetObjectFromPool();
    GameObject* c = pool.GetObjectFromPool();
    // Returned in the order b, c, a, the copies come out as a, c, b: last in, first out.
    pool.SendToPool(*b);
    pool.SendToPool(*c);
    pool.SendToPool(*a);
    EXPECT_EQ(pool.GetObjectFromPool(), a);
    EXPECT_EQ(pool.GetObjectFromPool(), c);
    EXPECT_EQ(pool.GetObjectFromPool(), b);
}

TEST_F(ObjectPoolTest, PoolGrowsToTheLargestNumberInUseAtOnce) {
    ObjectPool& pool = MakePool(2);
    std::set<GameObject*> taken;
    // Two requests use up the idle copies and the third builds one. The set would shrink below
    // three if a copy were handed out twice.
    for (int i = 0; i < 3; ++i) taken.insert(pool.GetObjectFromPool());
    EXPECT_EQ(taken.size(), 3u);
    EXPECT_EQ(pool.IdleCount(), 0);
    EXPECT_EQ(pool.transform.ChildCount(), 3) << "exactly one new copy was built";
    for (GameObject* obj : taken) pool.SendToPool(*obj);
    EXPECT_EQ(pool.IdleCount(), 3);
}

TEST_F(ObjectPoolTest, TakenCopyIsSwitchedOnWithTheRememberedScale) {
    ObjectPool& pool = MakePool(1, {0.5f, 0.5f, 0.5f});
    // The scale is remembered when the copies are made in advance, before a user can change it.
    EXPECT_EQ(pool.scale, Vec3(0.5f));
    GameObject* icon = pool.GetObjectFromPool();
    icon->transform.SetLocalScale({0.1f, 0.1f, 0.1f});  // a flight shrinks it
    pool.SendToPool(*icon);
    GameObject* again = pool.GetObjectFromPool();
    ASSERT_EQ(again, icon);
    EXPECT_TRUE(again->IsActiveSelf());
    EXPECT_EQ(again->transform.LocalScale(), Vec3(0.5f));
}

TEST_F(ObjectPoolTest, TakingUnderAParentAndReturningKeepTheWorldPose) {
    ObjectPool& pool = MakePool(1);
    GameObject& other = scene.CreateGameObject("Other");
    other.transform.SetLocalPosition({0, 50, 0});
    other.transform.SetLocalScale({2, 2, 2});

    // Keeping the world pose means new local values: under a parent at (0, 50, 0) with scale 2,
    // world (100, 0, 0) becomes local (50, -25, 0) with local scale 0.5.
    GameObject* icon = pool.GetObjectFromPool(other.transform);
    EXPECT_EQ(icon->transform.Parent(), &other.transform);
    EXPECT_TRUE(Approximately(icon->transform.Position(), {100, 0, 0}));
    EXPECT_TRUE(Approximately(icon->transform.LossyScale(), {1, 1, 1}));

    // Moved while in use, the copy must stay at this world position on its return, although its
    // parent changes again.
    icon->transform.SetPosition({7, 8, 9});
    pool.SendToPool(*icon);
    EXPECT_EQ(icon->transform.Parent(), &pool.transform);
    EXPECT_TRUE(Approximately(icon->transform.Position(), {7, 8, 9}));
}

TEST_F(ObjectPoolTest, ReplacedTemplateShapesNewCopiesWhileReturnedOnesKeepTheFirstScale) {
    ObjectPool& pool = MakePool(1, {1, 1, 1});
    GameObject* old = pool.GetObjectFromPool();
    pool.poolObject = IconTemplate({3, 3, 3}, "Gem");
    // The one idle copy is already out, so this request has to build from the new template, and it
    // keeps that template's scale of 3.
    GameObject* fresh = pool.GetObjectFromPool();
    EXPECT_EQ(fresh->name, "Gem");
    EXPECT_EQ(fresh->transform.LocalScale(), Vec3(3, 3, 3));
    // Returned first, the Gem lies below the Icon and is taken second. By then it has the pool's
    // remembered scale of 1 instead of its own 3.
    pool.SendToPool(*fresh);
    pool.SendToPool(*old);
    EXPECT_EQ(pool.GetObjectFromPool()->name, "Icon");
    EXPECT_EQ(pool.GetObjectFromPool()->transform.LocalScale(), Vec3(1, 1, 1));
}

TEST_F(ObjectPoolTest, ReturningTwiceNeverHandsOneCopyToTwoCallers) {
    ObjectPool& pool = MakePool(0);
    GameObject* icon = pool.GetObjectFromPool();
    pool.SendToPool(*icon);
    // The second return must add no second entry, or the two requests below would both receive
    // this object.
    pool.SendToPool(*icon);
    EXPECT_EQ(pool.IdleCount(), 1);
    GameObject* first = pool.GetObjectFromPool();
    GameObject* second = pool.GetObjectFromPool();
    EXPECT_NE(first, second);
}

TEST_F(ObjectPoolTest, ReturningAForeignObjectAdoptsIt) {
    ObjectPool& pool = MakePool(0);
    GameObject& stray = scene.CreateGameObject("Stray");
    // This object never came from the pool; returning it still moves it under the pool's parent
    // and makes it available.
    pool.SendToPool(stray);
    EXPECT_EQ(stray.transform.Parent(), &pool.transform);
    EXPECT_EQ(pool.GetObjectFromPool(), &stray);
}

TEST_F(ObjectPoolTest, ACopyDestroyedWhileIdleIsPassedOver) {
    ObjectPool& pool = MakePool(2);
    GameObject* top = pool.GetObjectFromPool();
    GameObject* below = pool.GetObjectFromPool();
    // The order of return puts the copy that is about to be destroyed on top of the stack, where
    // the next request looks first.
    pool.SendToPool(*below);
    pool.SendToPool(*top);
    scene.DestroyImmediate(*top);
    EXPECT_EQ(pool.IdleCount(), 1);
    EXPECT_EQ(pool.GetObjectFromPool(), below);
    // Just one living copy was left and it is out, so this one is newly built.
    GameObject* built = pool.GetObjectFromPool();
    ASSERT_NE(built, nullptr);
    EXPECT_NE(built, below);
}

TEST_F(ObjectPoolTest, WithoutATemplateThePoolSaysSoOnceAndGivesNothing) {
    LogCapture log;
    GameObject& holder = scene.CreateGameObject("Empty");
    ObjectPool& pool = holder.AddComponent<ObjectPool>();
    // A size of 2 asks for copies in advance and two requests follow, yet the message is expected
    // once for all of them.
    pool.poolSize = 2;
    scene.Start();
    EXPECT_EQ(pool.GetObjectFromPool(), nullptr);
    EXPECT_EQ(pool.GetObjectFromPool(1.0f), nullptr);
    EXPECT_EQ(log.Count("has no template"), 1);
}

// A copy taken for a while comes back after that many seconds of real time, paused game or not.
class PoolTimedReturnTest : public ObjectPoolTest, public testing::WithParamInterface<float> {};

TEST_P(PoolTimedReturnTest, CopyComesBackAfterItsTimeInRealSeconds) {
    ObjectPool& pool = MakePool(0);
    Time::SetTimeScale(GetParam());
    GameObject* icon = pool.GetObjectFromPool(1.0f);
    // The two steps add up to 1.01 real seconds around a limit of 1. On scaled time the copy would
    // be back after a third of a second at scale 3, and never at scale 0.
    scene.Advance(0.99f);
    EXPECT_TRUE(icon->IsActiveSelf());
    EXPECT_EQ(pool.IdleCount(), 0);
    scene.Advance(0.02f);
    EXPECT_FALSE(icon->IsActiveSelf());
    EXPECT_EQ(pool.IdleCount(), 1);
    // The time scale is global and would carry over into later tests.
    Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, PoolTimedReturnTest, testing::Values(1.0f, 0.0f, 3.0f));

TEST_F(ObjectPoolTest, ACopyReturnedByHandIsNotTakenBackFromItsNextUser) {
    ObjectPool& pool = MakePool(0);
    GameObject* icon = pool.GetObjectFromPool(1.0f);
    scene.Advance(0.5f);
    // Returned at 0.5 seconds with half its time unused. The first limit would run out at 1.0,
    // inside the step to 1.5 that follows the reuse.
    pool.SendToPool(*icon);
    GameObject* reused = pool.GetObjectFromPool();
    ASSERT_EQ(reused, icon);
    scene.Advance(1.0f);
    EXPECT_TRUE(reused->IsActiveSelf()) << "the first lease's timer must not reach the second user";
}

// An empty component is enough, since the generic pool switches the object that carries it.
class Badge : public Component {};

TEST(GenericPoolTest, TakesAndReturnsComponentsBySwitchingTheirObjects) {
    Scene scene;
    GameObject& holder = scene.CreateGameObject("Badges");
    auto& pool = holder.AddComponent<GenericPool<Badge>>();
    pool.poolSize = 1;
    pool.poolParent = &holder.transform;
    pool.poolObject = Template<Badge>([](Scene& s, Transform* parent) -> Badge& {
        return s.CreateGameObject("Badge", parent).AddComponent<Badge>();
    });
    scene.Start();
    Badge* made = holder.transform.GetChild(0)->gameObject.GetComponent<Badge>();
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->gameObject.IsActiveSelf());

    Badge* taken = pool.GetObjectFromPool(0.5f);
    EXPECT_EQ(taken, made);
    EXPECT_TRUE(taken->gameObject.IsActiveSelf());
    // The only idle badge is out, so this one is built, and without a time limit it stays out
    // until it is returned by hand.
    Badge* extra = pool.GetObjectFromPool();
    EXPECT_NE(extra, taken);
    scene.Advance(0.51f);
    EXPECT_FALSE(taken->gameObject.IsActiveSelf());
    EXPECT_TRUE(extra->gameObject.IsActiveSelf());
    // The timed badge went back first, so the extra one ends on top and is the next to be taken.
    pool.SendToPool(*extra);
    EXPECT_EQ(pool.IdleCount(), 2);
    EXPECT_EQ(pool.GetObjectFromPool(), extra);
}

}  // namespace
}  // namespace zorvik
