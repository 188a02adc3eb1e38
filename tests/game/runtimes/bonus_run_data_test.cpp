/*
 * Reads bonus run tables from JSON text and checks both outcomes: a good table gives its values,
 * its defaults and the right gold, and a broken one gives no data and an error that names the
 * field. Both tests go through one helper that parses the text and hands it to the reader together
 * with an error list.
 */
#include "game/runtimes/bonus_run_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace zorvik {
namespace {

// The text has to be well-formed JSON, as parse throws on anything else; what is tested is the
// reader's own refusal.
std::optional<BonusRunData> ReadText(const std::string& text, ContentErrors& errors) {
    return BonusRunData::Read(nlohmann::json::parse(text), "bonus_run.json", errors);
}

TEST(BonusRunDataTest, ReadsATableAndPaysForCoinsAndTheFinish) {
    ContentErrors errors;
    std::optional<BonusRunData> data = ReadText(R"({
        "everyWonLevels": 4, "goldPerCoin": 3, "finishGold": 20, "levelOrder": "2,1",
        "levels": [{"levelID": 1, "stageIDs": "a,b", "isTutorial": true},
                   {"levelID": 2, "stageIDs": "b"}],
        "scenes": ["Harbour"], "runner": {"moveSpeed": 7}})",
                                                errors);
    ASSERT_TRUE(data) << errors.Summary();
    EXPECT_EQ(data->everyWonLevels, 4);
    EXPECT_EQ(data->levels.size(), 2u);
    EXPECT_TRUE(data->levels[0].isTutorial);
    EXPECT_FALSE(data->levels[1].isTutorial);
    EXPECT_EQ(data->runner.moveSpeed, 7.0f);
    // The table sets only the runner's moveSpeed, so this value is the default and shows that a
    // partial block keeps the rest.
    EXPECT_EQ(data->runner.horizontalSpeed, 6.0f);
    EXPECT_EQ(data->Reward(0), 20);
    // 11 coins at 3 gold each plus 20 for the finish make 53.
    EXPECT_EQ(data->Reward(11), 53);
}

TEST(BonusRunDataTest, RefusesABrokenTableNamingTheField) {
    // A valid list to add to the cases that break something else, so that their one fault is the
    // one reported.
    const std::string levels = R"("levels": [{"levelID": 1, "stageIDs": "a"}])";
    struct Case {
        std::string text;
        const char* path;
    };
    const Case cases[] = {
        {R"({"levelOrder": "1", "scenes": ["A"]})", "levels"},
        {R"({"levelOrder": "1", "scenes": [], )" + levels + "}", "scenes"},
        {R"({"levelOrder": "1", "scenes": ["A"], "levels": []})", "levels"},
        {R"({"levelOrder": "1", "scenes": ["A"], "everyWonLevels": 0, )" + levels + "}",
         "everyWonLevels"},
        {R"({"levelOrder": "1", "scenes": ["A"], "goldPerCoin": -1, )" + levels + "}",
         "goldPerCoin"},
        {R"({"levelOrder": "1", "scenes": ["A"], "runner": {"moveSpeed": 0}, )" + levels + "}",
         "runner.moveSpeed"},
        {R"({"levelOrder": "1", "scenes": ["A"], "levels": [{"levelID": "one", "stageIDs": "a"}]})",
         "levels[0].levelID"},
        {R"({"levelOrder": "1", "scenes": ["A"], "speed": 3, )" + levels + "}", "speed"},
    };
    for (const Case& c : cases) {
        ContentErrors errors;
        EXPECT_FALSE(ReadText(c.text, errors)) << c.text;
        ASSERT_TRUE(errors.HasErrors()) << c.text;
        // The path may stand anywhere in the summary, so the wording around it is free to change.
        EXPECT_NE(errors.Summary().find(c.path), std::string::npos) << errors.Summary();
    }
}

}  // namespace
}  // namespace zorvik
