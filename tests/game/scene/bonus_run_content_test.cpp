#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/runtimes/bonus_run_data.h"
#include "game/runtimes/game_info.h"
#include "game/scene/bonus_run_setup.h"
#include "game/util/content_errors.h"

namespace zorvik {
namespace {

// A road that names a stage the table lacks, a table entry no piece answers to and a scene the
// game does not have are each refused where they are written.
TEST(BonusRunContentTest, EveryNameTheRoadsUseMustExist) {
    ContentErrors read;
    const std::optional<GameInfo> stages = GameInfo::Parse(
        R"({"stageInfos": [{"id": "s", "name": "Straight"}, {"id": "x", "name": "Loop"}]})", read);
    const std::optional<BonusRunData> data = BonusRunData::Read(nlohmann::json::parse(R"({
        "levelOrder": "1", "scenes": ["Harbour", "Moon"],
        "levels": [{"levelID": 1, "stageIDs": "s, s_2"}, {"levelID": 2, "stageIDs": "s,hop_1"}]})"),
                                                                "bonus_run.json", read);
    ASSERT_TRUE(stages && data) << read.Summary();
    ContentErrors errors;
    CheckBonusRunContent(*data, *stages, errors);
    const std::string summary = errors.Summary();
    EXPECT_EQ(errors.Errors().size(), 3u) << summary;
    EXPECT_NE(summary.find("stageInfos[1].name"), std::string::npos) << summary;
    EXPECT_NE(summary.find("levels[1].stageIDs"), std::string::npos) << summary;
    EXPECT_NE(summary.find("\"hop\""), std::string::npos) << summary;
    EXPECT_NE(summary.find("scenes[1]"), std::string::npos) << summary;
}

}  // namespace
}  // namespace zorvik
