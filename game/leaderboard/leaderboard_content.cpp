/*
 * Turns two JSON documents into checked tables, and those tables into sprites and league entries
 * for the scene. Load reads the board and the league ladder separately and joins them only when
 * both are good. The helpers return false on a problem and put its message on the field concerned,
 * while their callers mostly carry on, so one load can report many mistakes. That is why `ok`
 * stands last in lines such as `ok = Read(...) && ok`: put first, an earlier failure would skip
 * the read and its messages.
 */
#include "game/leaderboard/leaderboard_content.h"

#include <filesystem>
#include <set>

#include "engine/ui/sprite_atlas.h"
#include "engine/ui/utf8.h"
#include "game/leaderboard/leaderboard_item.h"
#include "game/util/json_field.h"

namespace zorvik {

namespace {

// Points one run may bring at most: a run's sums stay far inside the int range.
constexpr int kMostPoints = 1'000'000;

// Tells a folder that holds art from one that is absent or has none. With the error code, a folder
// that can't be opened gives an empty walk instead of an exception, so the answer is then false.
bool HasArtFiles(const std::string& artDir) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(artDir, error))
        if (entry.path().extension() == ".svg") return true;
    return false;
}

// Whether `name` is a picture of the game: a file of the art folder, or a sprite of the packed
// atlas (the browser build ships only the atlas); with neither there is nothing to check against.
bool ArtExists(const std::string& name, const std::string& artDir) {
    // The file is looked for first, so a picture present in the folder passes even when the atlas
    // lacks it; its sprite is then null once resolved.
    if (std::filesystem::exists(artDir + "/" + name + ".svg")) return true;
    const SpriteAtlas& atlas = SpriteAtlas::Default();
    // A loaded atlas has the last word: a name found neither here nor as a file is refused,
    // whatever else the folder holds.
    if (atlas.IsLoaded()) return atlas.Find(name) != nullptr;
    return !HasArtFiles(artDir);
}

bool CheckArt(const JsonField& field, const std::string& name, const std::string& artDir) {
    if (ArtExists(name, artDir)) return true;
    field.Error("names no art: there is no " + name + ".svg in content/art");
    return false;
}

// A list of art names, at least one, each a picture of the game.
bool ReadPictures(const JsonField& field, std::vector<std::string>& out,
                  const std::string& artDir) {
    // Read into a local list, so `out` keeps its old contents unless each entry passes.
    std::vector<std::string> read;
    if (!field.Read(read)) return false;
    bool ok = true;
    if (read.empty()) {
        field.Error("needs at least one picture");
        ok = false;
    }
    // The check comes before `ok`, so a second wrong name is still reported after a first one.
    for (std::size_t i = 0; i < read.size(); ++i)
        ok = CheckArt(field.Element(i), read[i], artDir) && ok;
    if (ok) out = std::move(read);
    return ok;
}

bool ReadPictureSet(const JsonField& field, LeaderboardContent::Pictures& out,
                    const std::string& artDir) {
    if (!field.ExpectObject({"countryFlags", "playerIcons", "playerFakeIcons", "rankIcons"}))
        return false;
    bool ok = ReadPictures(field["countryFlags"], out.countryFlags, artDir);
    ok = ReadPictures(field["playerIcons"], out.playerIcons, artDir) && ok;
    ok = ReadPictures(field["playerFakeIcons"], out.playerFakeIcons, artDir) && ok;
    ok = ReadPictures(field["rankIcons"], out.rankIcons, artDir) && ok;
    return ok;
}

// Names are measured in characters, so an accented letter of two bytes isn't counted by its bytes.
// With a limit of 16, a name of 16 passes, while 17 or an empty one refuses the list.
bool ReadNames(const JsonField& field, std::vector<std::string>& out, int limit) {
    std::vector<std::string> read;
    if (!field.Read(read)) return false;
    bool ok = true;
    if (read.empty()) {
        field.Error("needs at least one name");
        ok = false;
    }
    std::set<std::string> seen;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const int length = utf8::Length(read[i]);
        if (length == 0 || length > limit) {
            field.Element(i).Error("must have 1 to " + std::to_string(limit) +
                                   " characters, found " + std::to_string(length));
            ok = false;
        }
        // A repeat is only a warning and stays in the list. Rows draw names by index, so one
        // listed twice among ten comes up for 2 draws in 10.
        if (!seen.insert(read[i]).second)
            field.Element(i).Warning("repeats the name \"" + read[i] + "\"");
    }
    if (ok) out = std::move(read);
    return ok;
}

// [weakest, strongest]: from 0 up to `most`, the weakest not above the strongest.
bool ReadRange(const JsonField& field, Int2& out, int most) {
    Int2 read;
    if (!field.Read(read)) return false;
    // These three tests bound both ends, since the weakest lies between 0 and the strongest. [20,
    // 60] and [5, 5] pass, [60, 20] doesn't.
    if (read.x < 0 || read.y < read.x || read.y > most) {
        field.Error("must be [weakest, strongest] with 0 <= weakest <= strongest <= " +
                    std::to_string(most));
        return false;
    }
    out = read;
    return true;
}

// Kept apart from reading so that callers can chain it after Read with `&&`: a value that couldn't
// be read gets no second message about its size.
bool AtLeast(const JsonField& field, int value, int least) {
    if (value >= least) return true;
    field.Error("must be " + std::to_string(least) + " or more, found " + std::to_string(value));
    return false;
}

// Writes the start rank straight into `out`, even one that is then refused, so the caller must
// drop the content when this returns false.
bool ReadRankSystem(const JsonField& field, LeaderboardContent& out) {
    if (!field.ExpectObject({"playerStartRank", "scoreIncrease", "rankIncrease"})) return false;
    bool ok = field.Read("playerStartRank", out.playerStartRank) &&
              AtLeast(field["playerStartRank"], out.playerStartRank, 2);
    // Tested only once the lower bound has held, so the field gets one range message at most.
    if (ok && out.playerStartRank > LeaderboardItem::kMaxRank) {
        field["playerStartRank"].Error("must be at most " +
                                       std::to_string(LeaderboardItem::kMaxRank));
        ok = false;
    }
    ok = ReadRange(field["scoreIncrease"], out.scoreIncrease, kMostPoints) && ok;
    ok = ReadRange(field["rankIncrease"], out.rankIncrease, LeaderboardItem::kMaxRank) && ok;
    return ok;
}

bool ReadTable(const JsonField& field, LeaderboardContent& out) {
    if (!field.ExpectObject({"rows", "playerIndex"})) return false;
    bool ok = field.Read("rows", out.rows) && AtLeast(field["rows"], out.rows, 2);
    ok = field.Read("playerIndex", out.playerIndex) && ok;
    // The row just below the player is written when the table is laid out.
    if (ok && (out.playerIndex < 0 || out.playerIndex > out.rows - 2)) {
        // With 8 rows the slots are 0 to 7 and the player may start on 0 to 6. The test waits for
        // `ok` because the limit is worked out from `rows`, which must be good first.
        field["playerIndex"].Error("must be from 0 to rows - 2 (" + std::to_string(out.rows - 2) +
                                   "), found " + std::to_string(out.playerIndex));
        ok = false;
    }
    return ok;
}

// A name the atlas lacks stays in the list as null. Leaving it out would shift the later entries,
// and rank badges are found by position.
std::vector<const Sprite*> Resolve(const std::vector<std::string>& names) {
    std::vector<const Sprite*> sprites;
    for (const std::string& name : names) sprites.push_back(SpriteAtlas::Default().Find(name));
    return sprites;
}

}  // namespace

std::optional<LeaderboardContent> LeaderboardContent::ReadBoard(const nlohmann::json& document,
                                                                const std::string& file,
                                                                ContentErrors& errors,
                                                                const std::string& artDir) {
    const JsonField root(document, file, errors);
    if (!root.ExpectObject({"playerRankSystem", "leaderboardPanel", "profile", "leaderboardData"}))
        return std::nullopt;
    LeaderboardContent content;
    bool ok = ReadRankSystem(root["playerRankSystem"], content);
    ok = ReadTable(root["leaderboardPanel"], content) && ok;
    const JsonField profile = root["profile"];
    ok = profile.ExpectObject({"nameCharacterLimit"}) &&
         profile.Read("nameCharacterLimit", content.nameCharacterLimit) &&
         AtLeast(profile["nameCharacterLimit"], content.nameCharacterLimit, 1) && ok;
    const JsonField data = root["leaderboardData"];
    // Nothing below can be read without this object, so reading stops here; problems found earlier
    // are already in `errors`.
    if (!data.ExpectObject({"pictures", "names"})) return std::nullopt;
    ok = ReadPictureSet(data["pictures"], content.pictures, artDir) && ok;
    // Must follow the profile, which supplies the character limit the names are held to.
    ok = ReadNames(data["names"], content.names, content.nameCharacterLimit) && ok;
    if (!ok) return std::nullopt;
    return content;
}

bool LeaderboardContent::ReadLeagues(const nlohmann::json& document, const std::string& file,
                                     ContentErrors& errors, const std::string& artDir,
                                     LeaderboardContent& out) {
    const JsonField root(document, file, errors);
    if (!root.ExpectObject({"leagueData"})) return false;
    const JsonField list = root["leagueData"];
    if (!list.Exists()) {
        list.Error("is missing");
        return false;
    }
    if (!list.ExpectArray()) return false;
    if (list.Size() == 0) {
        list.Error("needs at least one league");
        return false;
    }
    // One slot for each entry of the file, so index i means the same league in both and the ladder
    // keeps the file's order.
    std::vector<LeaderboardContent::League> leagues(list.Size());
    bool ok = true;
    for (std::size_t i = 0; i < leagues.size(); ++i) {
        const JsonField league = list.Element(i);
        if (!league.ExpectObject({"leagueIcon", "leagueName"})) {
            ok = false;
            // Passes over this entry only; the leagues after it are still checked.
            continue;
        }
        ok = league.Read("leagueName", leagues[i].leagueName) && ok;
        ok = league.Read("leagueIcon", leagues[i].leagueIcon) &&
             CheckArt(league["leagueIcon"], leagues[i].leagueIcon, artDir) && ok;
    }
    // The ladder is replaced as a whole or left as it was.
    if (ok) out.leagues = std::move(leagues);
    return ok;
}

std::optional<LeaderboardContent> LeaderboardContent::Load(const std::string& contentDir,
                                                           ContentErrors& errors) {
    const std::string artDir = contentDir + "/art";
    std::optional<LeaderboardContent> content = LoadContentFile(
        contentDir + "/leaderboard/leaderboard.json", errors, "leaderboard/leaderboard.json",
        [&artDir](const nlohmann::json& document, const std::string& file, ContentErrors& e) {
            return ReadBoard(document, file, e, artDir);
        });
    // Read even if the board was refused, so the problems of both files come out of one load.
    const std::optional<nlohmann::json> leagues =
        LoadJsonFile(contentDir + "/leaderboard/leagues.json", errors, "leaderboard/leagues.json");
    // A scratch object: ReadLeagues fills its `leagues` and nothing else, and only that list is
    // moved into the result.
    LeaderboardContent ladder;
    const bool leaguesOk =
        leagues && ReadLeagues(*leagues, "leaderboard/leagues.json", errors, artDir, ladder);
    if (!content || !leaguesOk) return std::nullopt;
    content->leagues = std::move(ladder.leagues);
    return content;
}

// Builds a new table on each call, names copied, so later edits to this content don't reach a
// table already handed out.
LeaderboardData LeaderboardContent::Data() const {
    return LeaderboardData{Resolve(pictures.countryFlags), Resolve(pictures.playerIcons),
                           Resolve(pictures.playerFakeIcons), Resolve(pictures.rankIcons), names};
}

// An entry whose icon is null still keeps its name and its place on the ladder.
std::vector<LeagueSystem::LeagueData> LeaderboardContent::Leagues() const {
    std::vector<LeagueSystem::LeagueData> ladder;
    for (const League& league : leagues)
        ladder.push_back({SpriteAtlas::Default().Find(league.leagueIcon), league.leagueName});
    return ladder;
}

}  // namespace zorvik
