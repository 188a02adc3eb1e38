// The authored reward-multiplier tuning: the shipped file, and broken ones.

#include <gtest/gtest.h>

#include "game/economy/reward_multiplier.h"
#include "game/economy/reward_multiplier_data.h"
#include "game/util/json_field.h"

namespace zorvik {
namespace {

// Checks the reward-multiplier tuning by loading the real content file and by reading small JSON
// texts. Problems are collected in ContentErrors: an error leaves no data, while a warning still
// lets the tuning through. The shipped file must also fit RewardMultiplier::SegmentAt, whose five
// segments run from 0 at the positive end of the swing to 4 at the negative end.
TEST(RewardMultiplierDataTest, ShippedTuningGivesFiveSegmentsWithinTheSwing) {
    ContentErrors errors;
    const auto data = RewardMultiplierData::Load(
        std::string(ZORVIK_SOURCE_DIR) + "/content/economy/reward_multiplier.json", errors,
        "content/economy/reward_multiplier.json");
    ASSERT_TRUE(data) << errors.Summary();
    EXPECT_TRUE(errors.Warnings().empty());
    // One multiplier for each segment index from 0 to 4.
    EXPECT_GE(data->rewardMultipliers.size(), 5u);
    // Both ends of the swing reach the outer segments.
    EXPECT_EQ(RewardMultiplier::SegmentAt(data->rotateAngle.x), 0);
    // An empty result never equals 4, so an angle outside the segments fails here too.
    EXPECT_EQ(RewardMultiplier::SegmentAt(data->rotateAngle.y), 4);
}

struct TuningCase {
    const char* name;
    const char* json;
    const char* error;  // empty: accepted
    const char* warning;
};

class RewardMultiplierDataCaseTest : public testing::TestWithParam<TuningCase> {};

TEST_P(RewardMultiplierDataCaseTest, ReportsWhatIsWrong) {
    ContentErrors errors;
    const auto document = ParseJson(GetParam().json, "rm.json", errors);
    ASSERT_TRUE(document);
    const auto data = RewardMultiplierData::Read(*document, "rm.json", errors);
    // The whole summary is compared, so two bad multipliers must give exactly two lines, in list
    // order.
    EXPECT_EQ(errors.Summary(), GetParam().error);
    EXPECT_EQ(data.has_value(), std::string(GetParam().error).empty());
    // Only the first warning is compared, and an accepted case without one must match the empty
    // text.
    const std::string warning = errors.Warnings().empty() ? "" : errors.Warnings()[0].ToString();
    EXPECT_EQ(warning, GetParam().warning);
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardMultiplierDataCaseTest,
    testing::Values(
        TuningCase{"Good", R"({"rewardMultipliers": [2, 3, 5, 3, 2], "rotateAngle": [50, -50]})",
                   "", ""},
        TuningCase{"TooFew", R"({"rewardMultipliers": [2, 3, 5, 3], "rotateAngle": [50, -50]})",
                   "rm.json: rewardMultipliers: needs at least 5 multipliers, found 4", ""},
        TuningCase{"NotAboveZero",
                   R"({"rewardMultipliers": [2, 3, 0, 3, -1.5], "rotateAngle": [50, -50]})",
                   "rm.json: rewardMultipliers[2]: must be above 0, found 0\n"
                   "rm.json: rewardMultipliers[4]: must be above 0, found -1.5",
                   ""},
        TuningCase{"AngleNotAPair", R"({"rewardMultipliers": [1, 1, 1, 1, 1], "rotateAngle": 50})",
                   "rm.json: rotateAngle: expected a list of 2 numbers, found the number 50", ""},
        TuningCase{"SwingBeyondTheSegments",
                   R"({"rewardMultipliers": [1, 2, 3, 2, 1], "rotateAngle": [60, -50]})", "",
                   "rm.json: rotateAngle: swings beyond 50 degrees, where no segment lies"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace zorvik
