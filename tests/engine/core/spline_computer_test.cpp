/*
 * Checks that a path given in its object's local space is answered in world space, through
 * whatever its object and that object's parent do later.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/core/spline_computer.h"

namespace zorvik {
namespace {

TEST(SplineComputerTest, AnswersInWorldSpaceAndFollowsItsObject) {
    Scene scene;
    GameObject& parent = scene.CreateGameObject("Road");
    GameObject& piece = scene.CreateGameObject("Piece", &parent.transform);
    SplineComputer& spline = piece.AddComponent<SplineComputer>();
    spline.SetLocalSpline(Spline::Line({0, 0, 0}, {0, 0, 10}));
    scene.Start();
    EXPECT_NEAR(glm::length(spline.LastPoint() - Vec3{0, 0, 10}), 0, 1e-5f);

    // Moving the parent moves the path, without a rebuild being asked for.
    parent.transform.SetPosition({3, 0, 0});
    // The quarter turn about up sends local +z to world +x, so the end (0, 0, 10) lands at (3, 0,
    // 0) + (10, 0, 0) = (13, 0, 0).
    piece.transform.SetLocalRotation(AngleAxis(90, {0, 1, 0}));
    EXPECT_NEAR(glm::length(spline.LastPoint() - Vec3{13, 0, 0}), 0, 1e-4f);
    EXPECT_NEAR(glm::length(spline.Evaluate(0.5).forward - Vec3{1, 0, 0}), 0, 1e-4f);
    EXPECT_NEAR(spline.CalculateLength(), 10, 1e-4f);
    // The path runs from x = 3 to x = 13, so x = 8 is halfway and the height of 5 does not count.
    EXPECT_NEAR(spline.Project({8, 5, 0}), 0.5, 1e-3);
    // Travel takes a world distance: 2.5 of 10 adds 0.25.
    EXPECT_NEAR(spline.Travel(0.5, 2.5f), 0.75, 1e-6);
}

}  // namespace
}  // namespace zorvik
