// Bounds of a known tree of renderers, and the scale that fits a model to a size.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/core.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/util/bound_calculator.h"

namespace zorvik {
namespace {

// A unit-sized cube (from -0.5 to 0.5) drawn by a new object.
GameObject& Cube(Scene& scene, const char* name, Transform* parent, const Vec3& at,
                 const Vec3& scale = {1, 1, 1}) {
    static const MeshPtr mesh = [] {
        MeshBuilder builder;
        builder.AddBox({0, 0, 0}, {1, 1, 1});
        return builder.Build("Cube");
    }();
    GameObject& object = scene.CreateGameObject(name, parent);
    object.transform.SetLocalPosition(at);
    object.transform.SetLocalScale(scale);
    object.AddComponent<MeshRenderer>().mesh = mesh;
    return object;
}

class BoundCalculatorTest : public testing::Test {
protected:
    void SetUp() override {
        // Lighthouse at the origin, 2 wide; its lamp 4 up; a hidden flag far away; a gallery
        // object without a renderer holding a railing off to the side.
        root = &Cube(scene, "Lighthouse", nullptr, {0, 0, 0}, {2, 2, 2});
        Cube(scene, "Lamp", &root->transform, {0, 2, 0}, {0.5f, 0.5f, 0.5f});
        Cube(scene, "Flag", &root->transform, {50, 0, 0}).SetActive(false);
        GameObject& gallery = scene.CreateGameObject("Gallery", &root->transform);
        gallery.transform.SetLocalPosition({0, 1, 0});
        Cube(scene, "Railing", &gallery.transform, {1.5f, 0, 0});
        scene.Start();
    }

    Scene scene;
    GameObject* root = nullptr;
};

void ExpectBox(const Bounds& bounds, const Vec3& min, const Vec3& max) {
    EXPECT_TRUE(Approximately(bounds.Min(), min)) << bounds.Min();
    EXPECT_TRUE(Approximately(bounds.Max(), max)) << bounds.Max();
}

TEST_F(BoundCalculatorTest, OneObjectCountsItselfAndEveryActiveRendererBelow) {
    // Root -1..1; lamp at y 4 (scaled by 2) half size 0.5; railing at (3, 2) half size 1.
    ExpectBox(BoundCalculator::GetBounds(*root), {-1, -1, -1}, {4, 4.5f, 1});
}

TEST_F(BoundCalculatorTest, ListCountsOnlyWhatIsUnderEachObject) {
    GameObject* const list[] = {root};
    ExpectBox(BoundCalculator::GetBounds(list), {-0.5f, 1, -1}, {4, 4.5f, 1});
    GameObject& buoy = Cube(scene, "Buoy", nullptr, {-10, 0, 0});
    GameObject* const two[] = {root, &buoy};
    // The buoy has no children, so it adds nothing.
    ExpectBox(BoundCalculator::GetBounds(two), {-0.5f, 1, -1}, {4, 4.5f, 1});
}

TEST_F(BoundCalculatorTest, NothingDrawnIsTheEmptyBox) {
    GameObject& empty = scene.CreateGameObject("Empty");
    empty.transform.SetLocalPosition({5, 5, 5});
    const Bounds none = BoundCalculator::GetBounds(empty);
    EXPECT_EQ(none.center, Vec3(0, 0, 0));
    EXPECT_EQ(none.Size(), Vec3(0, 0, 0));
    root->SetActive(false);
    EXPECT_EQ(BoundCalculator::GetBounds(*root).Size(), Vec3(0, 0, 0));
}

TEST_F(BoundCalculatorTest, UnitScaleFitsWidthAndDepth) {
    // The tree is 5 wide and 2 deep at scale 2.
    struct Case {
        Vec3 wanted;
        Vec3 scale;
    };
    const Case cases[] = {
        {{10, 3, 4}, {4, 6, 4}},     // y is a factor of its own
        {{10, -1, 4}, {4, 4, 4}},    // -1 keeps proportions: the smaller factor, 2
        {{2.5f, -1, 4}, {1, 1, 4}},  // here the width's factor, 0.5
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Approximately(
            BoundCalculator::SetUnitScale(*root, c.wanted.x, c.wanted.y, c.wanted.z), c.scale))
            << c.wanted;
    EXPECT_EQ(root->transform.LocalScale(), Vec3(2, 2, 2));  // returned, not applied
}

TEST_F(BoundCalculatorTest, UnitScaleOfSomethingThatDrawsNothingKeepsItsScale) {
    GameObject& empty = scene.CreateGameObject("Empty");
    empty.transform.SetLocalScale({3, 3, 3});
    EXPECT_EQ(BoundCalculator::SetUnitScale(empty, 1, -1, 1), Vec3(3, 3, 3));
}

}  // namespace
}  // namespace zorvik
