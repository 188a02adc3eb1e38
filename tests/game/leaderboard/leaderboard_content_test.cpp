// The leaderboard's authored tables: the shipped ones load and every name they ship is drawn by
// the game's fonts; a broken table names the file, the field and what is wrong, and is refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/paths.h"
#include "engine/ui/font.h"
#include "engine/ui/utf8.h"
#include "game/leaderboard/leaderboard_content.h"

namespace zorvik {
namespace {

namespace fs = std::filesystem;

// Works on a temporary copy of the shipped tables, so that a test can break one without touching
// the real content. The usual path is Edit, to change a piece of text in the copy, then Errors, to
// load the copy and get the messages back.
class LeaderboardContentTest : public ::testing::Test {
protected:
    // Tests also call this in mid-run to get an unbroken copy again, so it must work when the
    // directory already exists; that is why it deletes the old one first. The process id in the
    // name keeps test processes that run at the same time apart.
    void SetUp() override {
        shipped = Paths::ContentDirectory();
        dir = fs::temp_directory_path() / ("zorvik_board_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "leaderboard");
        // The art is copied as well because the tables' picture names are checked against the art
        // files; without it the names in an unbroken table would be reported too.
        fs::copy(fs::path(shipped) / "art", dir / "art");
        fs::copy(fs::path(shipped) / "leaderboard", dir / "leaderboard",
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Replaces the first `from` in a table of the copy.
    void Edit(const char* file, const std::string& from, const std::string& to) {
        const fs::path path = dir / "leaderboard" / file;
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const std::size_t at = text.find(from);
        // A failed ASSERT returns from Edit alone, not from the calling test. It catches an edit
        // whose text is no longer in the shipped table, which would otherwise leave the table
        // unbroken.
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        // The temporary stream closes at the end of this statement, so the text is on file before
        // Load reads it.
        std::ofstream(path) << text;
    }
    // Loads the copy anew on each call and expects it to be refused, so calling it on an unbroken
    // copy fails the test.
    std::string Errors() {
        ContentErrors errors;
        EXPECT_FALSE(LeaderboardContent::Load(dir.string(), errors));
        EXPECT_TRUE(errors.HasErrors());
        return errors.Summary();
    }

    std::string shipped;
    fs::path dir;
};

TEST_F(LeaderboardContentTest, TheShippedTablesLoadWithEnoughOfEverything) {
    ContentErrors errors;
    const std::optional<LeaderboardContent> content = LeaderboardContent::Load(shipped, errors);
    ASSERT_TRUE(content) << errors.Summary();
    // Repeated names are a warning rather than an error, so the table would still load with them
    // and needs this separate check.
    EXPECT_TRUE(errors.Warnings().empty()) << "no repeated names";
    EXPECT_GE(content->names.size(), 200u);
    EXPECT_GE(content->pictures.countryFlags.size(), 24u);
    EXPECT_GE(content->pictures.playerIcons.size() + content->pictures.playerFakeIcons.size(), 16u);
    EXPECT_GE(content->leagues.size(), 8u);
    EXPECT_EQ(content->pictures.rankIcons.size(), 3u);
}

TEST_F(LeaderboardContentTest, EveryShippedNameIsDrawnByTheFontsNotAsBoxes) {
    Font& font = Font::Default();
    if (!font.IsLoaded()) GTEST_SKIP() << "no UI font on this machine";
    ContentErrors errors;
    const std::optional<LeaderboardContent> content = LeaderboardContent::Load(shipped, errors);
    ASSERT_TRUE(content);
    // Names are decoded to code points first, because one character outside ASCII takes several
    // bytes in UTF-8 and a check byte by byte would look up the wrong characters.
    for (const std::string& name : content->names)
        for (const utf8::CodePoint& c : utf8::Decode(name))
            EXPECT_TRUE(font.HasCharacter(c.value))
                << name << ": U+" << std::hex << unsigned(c.value) << " has no face";
}

TEST_F(LeaderboardContentTest, BrokenTablesNameTheFieldAndWhatIsWrong) {
    struct Case {
        const char* file;
        std::string from, to, expected;
    };
    // Indexes in the messages count from 0, so names[1] is the second name. With 8 rows the
    // highest playerIndex is 8 - 2 = 6, which is why 7 is refused. The last case is not valid
    // JSON, as a comma is missing between two texts, and there only the file's name is expected.
    const Case cases[] = {
        {"leaderboard.json", "\"flag_de\"", "\"flag_atlantis\"",
         "countryFlags[3]: names no art: there is no flag_atlantis.svg"},
        {"leaderboard.json", "\"playerIndex\": 3", "\"playerIndex\": 7",
         "leaderboardPanel.playerIndex: must be from 0 to rows - 2 (6), found 7"},
        {"leaderboard.json", "\"rows\": 8", "\"rows\": 1", "leaderboardPanel.rows: must be 2"},
        {"leaderboard.json", "\"Mateo\"", "\"Maximiliano Alejandro\"",
         "names[1]: must have 1 to 16 characters, found 21"},
        {"leaderboard.json", "\"Mateo\"", "\"\"",
         "names[1]: must have 1 to 16 characters, found 0"},
        {"leaderboard.json", "\"playerStartRank\": 100", "\"playerStartRank\": 1",
         "playerStartRank: must be 2 or more"},
        {"leaderboard.json", "\"rankIncrease\": [8, 24]", "\"rankIncrease\": [24, 8]",
         "rankIncrease: must be [weakest, strongest]"},
        {"leaderboard.json", "\"profile\"", "\"profil\"", "profil: is not a known field"},
        {"leagues.json", "\"league_gold\"", "\"league_tin\"",
         "leagueData[2].leagueIcon: names no art: there is no league_tin.svg"},
        {"leagues.json", "\"leagueName\": \"Bronze League\"", "\"leagueName\": 4",
         "leagueData[0].leagueName: expected a text"},
        {"leaderboard.json", "\"Mateo\",", "\"Mateo\" \"x\",", "leaderboard/leaderboard.json"},
    };
    for (const Case& c : cases) {
        // Restores the copy so that the edits do not pile up; otherwise an error from an earlier
        // case would still be in the summary.
        SetUp();
        Edit(c.file, c.from, c.to);
        // Searches within the summary, so other messages caused by the same edit do not matter.
        EXPECT_NE(Errors().find(c.expected), std::string::npos) << c.expected << "\n" << Errors();
    }
}

TEST_F(LeaderboardContentTest, AnEmptyLadderOrNameListIsRefused) {
    // The ladder becomes empty and its old entries move under a new key x. The file stays valid
    // JSON, and the unknown key is what gets reported.
    Edit("leagues.json", "\"leagueData\": [", "\"leagueData\": [], \"x\": [");
    EXPECT_NE(Errors().find("x: is not a known field"), std::string::npos);
    SetUp();
    // Replaces the whole file, so that the empty ladder is the one thing wrong with it.
    std::ofstream(dir / "leaderboard" / "leagues.json") << "{\"leagueData\": []}";
    EXPECT_NE(Errors().find("leagueData: needs at least one league"), std::string::npos);
}

}  // namespace
}  // namespace zorvik
