/*
 * These tests walk the two steps of a review prompt: a request yields info, and a launch needs
 * that info. Both return an operation that completes when the scene steps, so each test starts a
 * scene and steps it by hand. The state is static and is reset around each test.
 */
#include "engine/services/review.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"

namespace zorvik {
namespace {

class ReviewTest : public ::testing::Test {
protected:
    void SetUp() override { Review::Reset(); }
    void TearDown() override { Review::Reset(); }
    Scene _scene;
};

TEST_F(ReviewTest, RequestThenLaunchEachCompleteOnALaterFrame) {
    _scene.Start();
    auto request = Review::RequestReviewFlow();
    EXPECT_FALSE(request->IsDone());
    EXPECT_FALSE(request->Result());
    _scene.Step(0.016f);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), 0);
    // The result is dereferenced below, so the test must stop here if it is empty.
    ASSERT_TRUE(request->Result());

    auto launch = Review::LaunchReviewFlow(*request->Result());
    EXPECT_FALSE(launch->IsDone());
    // The launch is recorded at once, although its operation completes only with the next step.
    EXPECT_EQ(Review::Launches().size(), 1u);
    _scene.Step(0.016f);
    EXPECT_TRUE(launch->Succeeded());
}

TEST_F(ReviewTest, AFailedRequestGivesNoInfoAndLaunchesNothing) {
    _scene.Start();
    Review::FailNextRequest(-1);
    auto failed = Review::RequestReviewFlow();
    _scene.Step(0.016f);
    EXPECT_TRUE(failed->IsDone());
    EXPECT_EQ(failed->Error(), -1);
    EXPECT_FALSE(failed->Result());
    EXPECT_TRUE(Review::Launches().empty());

    auto next = Review::RequestReviewFlow();  // only the next one failed
    _scene.Step(0.016f);
    EXPECT_TRUE(next->Succeeded());
}

TEST_F(ReviewTest, LaunchingWithInfoNoRequestGaveFails) {
    _scene.Start();
    // No request was made since the reset, so this info cannot match one.
    auto launch = Review::LaunchReviewFlow(Review::ReviewInfo{12345});
    _scene.Step(0.016f);
    EXPECT_TRUE(launch->IsDone());
    EXPECT_NE(launch->Error(), 0);
    EXPECT_TRUE(Review::Launches().empty());
}

}  // namespace
}  // namespace zorvik
