/*
 * Builds small parent and child hierarchies in a scene and checks how local and world poses turn
 * into each other. The tests also cover the change counter that tells whether a pose moved,
 * reparenting with and without keeping the world pose, refused cycles, and the order and lookup of
 * children. The last test needs no scene and checks the conversion between Euler angles and
 * quaternions that the rotation setters are given values for. Comparisons of computed poses allow
 * a tolerance.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/core.h"

namespace zorvik {
namespace {

// Each test gets its own scene, which owns the objects; Make hands out references that hold only
// while their object lives.
class TransformTest : public testing::Test {
protected:
    Scene scene;
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return scene.CreateGameObject(name, parent).transform;
    }
};

TEST_F(TransformTest, WorldPoseComposesParentsAndConvertsBack) {
    Transform& parent = Make("parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});  // +z turns onto +x
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("child", &parent);
    child.SetLocalPosition({0, 0, 1});

    // Scale, then turn, then move: (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0) and shifts
    // by 10 to (12, 0, 0).
    EXPECT_TRUE(Approximately(child.Position(), Vec3{12, 0, 0}));
    EXPECT_TRUE(Approximately(child.Forward(), Vec3{1, 0, 0}));
    EXPECT_TRUE(Approximately(child.LossyScale(), Vec3{2, 2, 2}));
    EXPECT_TRUE(Approximately(parent.InverseTransformPoint({12, 0, 0}), Vec3{0, 0, 1}));
    // A direction is only turned, so it keeps its length; a vector is scaled as well, and neither
    // takes the parent's position.
    EXPECT_TRUE(Approximately(parent.TransformDirection({0, 0, 1}), Vec3{1, 0, 0}));
    EXPECT_TRUE(Approximately(parent.TransformVector({0, 0, 1}), Vec3{2, 0, 0}));

    // The world offset from the parent is (0, 4, 0). The turn about y leaves it alone and the
    // scale of 2 halves it to (0, 2, 0).
    child.SetPosition({10, 4, 0});
    EXPECT_TRUE(Approximately(child.LocalPosition(), Vec3{0, 2, 0}));
    parent.SetLocalPosition({0, 0, 0});
    EXPECT_TRUE(Approximately(child.Position(), Vec3{0, 4, 0})) << "children follow a moved parent";
}

// A set to the pose already held is no change (nothing to redraw); any other value is, and its
// children follow.
TEST_F(TransformTest, OnlyARealChangeCountsAsOne) {
    Transform& parent = Make("parent");
    Transform& child = Make("child", &parent);
    parent.SetLocalPosition({1, 2, 3});
    parent.SetLocalEulerAngles({0, 30, 0});
    parent.SetLocalScale({2, 2, 2});
    // Read back from the transform, so that the same-rotation cases pass exactly the value it
    // holds.
    const Quat turn = parent.LocalRotation();
    struct Case {
        const char* what;
        std::function<void()> set;
        bool changes;
    };
    // The order matters, as all cases act on one parent. Those expecting no change rely on the
    // starting pose and must come first: after "new position" the parent is at (1, 2, 4), and
    // setting (1, 2, 3) would count as a change. The parent has no parent of its own, so its world
    // pose equals its local one.
    const Case cases[] = {
        {"same position",
         [&] {
             parent.SetLocalPosition({1, 2, 3});
         },
         false},
        {"same rotation", [&] { parent.SetLocalRotation(turn); }, false},
        {"same scale",
         [&] {
             parent.SetLocalScale({2, 2, 2});
         },
         false},
        {"same pose",
         [&] {
             parent.SetLocalPositionAndRotation({1, 2, 3}, turn);
         },
         false},
        {"same world pose", [&] { parent.SetPositionAndRotation(parent.Position(), turn); }, false},
        {"new position",
         [&] {
             parent.SetLocalPosition({1, 2, 4});
         },
         true},
        {"new rotation",
         [&] {
             parent.SetLocalEulerAngles({0, 31, 0});
         },
         true},
        {"new scale",
         [&] {
             parent.SetLocalScale({3, 3, 3});
         },
         true},
        {"new pose",
         [&] {
             parent.SetLocalPositionAndRotation({0, 0, 0}, Quat(1, 0, 0, 0));
         },
         true},
    };
    for (const Case& c : cases) {
        // Versions are compared only for being different, so a setter may raise them by any
        // amount.
        const unsigned long long parentBefore = parent.Version(), childBefore = child.Version();
        c.set();
        EXPECT_EQ(parent.Version() != parentBefore, c.changes) << c.what;
        EXPECT_EQ(child.Version() != childBefore, c.changes) << c.what;
    }
    // The child's local position was never set, so it sits on the parent, which the last case put
    // at the origin.
    EXPECT_TRUE(Approximately(child.Position(), Vec3{0, 0, 0})) << "the child follows the last";
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    Transform& a = Make("a");
    a.SetLocalPosition({1, 2, 3});
    a.SetLocalEulerAngles({0, 0, 90});
    Transform& b = Make("b");
    b.SetLocalPosition({5, 5, 5});
    b.SetLocalEulerAngles({30, 45, 0});

    ASSERT_TRUE(b.SetParent(&a));
    EXPECT_TRUE(Approximately(b.Position(), Vec3{5, 5, 5}));
    EXPECT_TRUE(Approximately(b.Rotation(), Euler(30, 45, 0), 0.05f));
    // Passing false keeps the local values instead, so b's world pose becomes the numbers it held
    // relative to a.
    b.SetParent(nullptr, false);
    EXPECT_EQ(a.ChildCount(), 0);
    const Vec3 local = b.LocalPosition();
    b.SetParent(&a, false);
    EXPECT_TRUE(Approximately(b.LocalPosition(), local));
    // With the same local values under an unmoved a, b is back at (5, 5, 5), which differs from
    // its local position because a is shifted and turned.
    EXPECT_FALSE(Approximately(b.Position(), local));
}

// Both a descendant and the transform itself are refused as parent, each with one logged error,
// and the existing link from b to a stays. The capture has to exist before the refused calls to
// count them.
TEST_F(TransformTest, ParentCyclesAreRefused) {
    LogCapture capture;
    Transform& a = Make("a");
    Transform& b = Make("b", &a);
    EXPECT_FALSE(a.SetParent(&b));
    EXPECT_FALSE(a.SetParent(&a));
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

TEST_F(TransformTest, SiblingOrderAndFind) {
    Transform& root = Make("root");
    Transform& x = Make("x", &root);
    Transform& y = Make("y", &root);
    Make("deep", &y);
    x.SetAsLastSibling();
    EXPECT_EQ(root.GetChild(0), &y);
    EXPECT_EQ(x.SiblingIndex(), 1);
    // An index past the end is clamped: with two children, 5 means the last place, 1.
    y.SetSiblingIndex(5);
    EXPECT_EQ(root.GetChild(1), &y);
    // The path is relative to root, with a slash between levels; a step that matches no child
    // gives null.
    EXPECT_EQ(root.Find("y/deep")->gameObject.name, "deep");
    EXPECT_EQ(root.Find("y/none"), nullptr);
}

// The angles to convert, and where the resulting rotation must send +z.
struct EulerCase {
    Vec3 degrees;
    Vec3 forward;
};

// The roll about z comes first and cannot move +z itself, so the last case builds its expected
// direction from the pitch and the yaw alone.
TEST(EulerTest, AnglesApplyZThenXThenYAndRoundTrip) {
    const EulerCase cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},
        {{90, 0, 0}, {0, -1, 0}},  // pitching down by 90 looks at the floor
        {{-45, 0, 0}, {0, 0.70710678f, 0.70710678f}},
        {{0, 180, 0}, {0, 0, -1}},
        {{30, 60, 10}, Euler(0, 60, 0) * (Euler(30, 0, 0) * Vec3{0, 0, 1})},
    };
    for (const EulerCase& c : cases) {
        const Quat q = Euler(c.degrees);
        EXPECT_TRUE(Approximately(q * Vec3{0, 0, 1}, c.forward)) << c.degrees;
        // Compares rotations and not angles, since different angles can describe one rotation, as
        // they do at a pitch of 90.
        EXPECT_TRUE(Approximately(Euler(ToEuler(q)), q, 0.05f)) << c.degrees;
    }
    EXPECT_TRUE(Approximately(LookRotation({1, 0, 0}) * Vec3{0, 0, 1}, Vec3{1, 0, 0}));
    // The up axis is tilted to stay square to the view: (0, 1, 1) and (0, -1, 1) have a dot
    // product of 0.
    EXPECT_TRUE(
        Approximately(LookRotation({0, -1, 1}) * Vec3{0, 1, 0}, glm::normalize(Vec3{0, 1, 1})));
}

}  // namespace
}  // namespace zorvik
