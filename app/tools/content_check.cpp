/*
 * Runs the game's own content loaders over a folder and gathers what they complain about in one
 * ContentErrors. Some loaders write into it directly; those for phrases, audio and fonts return
 * lines of text, which AddLines converts. The phrase check works on the shared Localization state
 * and resets it, so phrases loaded before a check have to be loaded again after it.
 */
#include "app/tools/content_check.h"

#include <string>
#include <vector>

#include "engine/services/localization.h"
#include "engine/ui/font.h"
#include "game/core/game_settings.h"
#include "game/economy/currency_data.h"
#include "game/economy/reward_multiplier_data.h"
#include "game/feedback/audio_info_data.h"
#include "game/feedback/audio_library.h"
#include "game/feedback/audio_music_table.h"
#include "game/leaderboard/leaderboard_content.h"
#include "game/menu/bottom_menu_builder.h"
#include "game/retention/retention_builder.h"
#include "game/scene/bonus_run_setup.h"
#include "game/ui/hud_settings.h"
#include "game/ui/ui_shell_content.h"

namespace zorvik {

namespace {

// The readers that speak in lines "file: field: what is wrong".
void AddLines(ContentErrors& errors, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        // Splits at the first colon followed by a space: "a.json: name: is empty" becomes the file
        // "a.json" and the message "name: is empty", with the field left blank. A colon inside a
        // path, with no space after it, does not split.
        const std::size_t colon = line.find(": ");
        if (colon == std::string::npos)
            errors.AddError(line, "", "is broken");
        else
            errors.AddError(line.substr(0, colon), "", line.substr(colon + 2));
    }
}

// The first Reset keeps a language loaded earlier from hiding a missing English table; the second
// leaves none of the checked tables behind, so HasLanguage must be asked before it.
void CheckPhraseTables(const std::filesystem::path& dir, ContentErrors& errors) {
    Localization::Reset();
    AddLines(errors, Localization::LoadDirectory((dir / "text").string()));
    if (!Localization::HasLanguage(Localization::kDefaultLanguage))
        errors.AddError((dir / "text").string(), "",
                        "holds no English table, the language of last resort");
    Localization::Reset();
}

// The loaders look up sound names through `find`, so both tables are checked against the same
// shared library.
void CheckAudio(const std::filesystem::path& dir, ContentErrors& errors) {
    const AudioLibrary& library = AudioLibrary::Shared();
    const auto find = [&library](const std::string& name) { return library.Find(name); };
    std::vector<std::string> lines;
    AudioInfoData::Load((dir / "audio/sounds.json").string(), find, lines);
    MusicTable::Load((dir / "audio/music.json").string(), find, lines);
    AddLines(errors, lines);
}

void CheckFonts(const std::filesystem::path& dir, ContentErrors& errors) {
    const std::string path = (dir / "fonts.json").string();
    std::vector<std::string> lines;
    const std::vector<std::string> files = Font::ReadFontList(path, lines);
    AddLines(errors, lines);
    std::error_code ec;
    bool found = false;
    // One installed font is enough. Passing `ec` keeps a path that cannot be examined from
    // throwing; it counts as not found.
    for (const std::string& file : files) found = found || std::filesystem::exists(file, ec);
    // Fonts depend on the machine, so this is only a warning; an empty list does not raise it.
    if (!files.empty() && !found)
        errors.AddWarning(path, "",
                          "none of its fonts is installed here; the built-in list is used");
}

}  // namespace

// No loader's complaint stops the run, so one call reports the problems of all tables. What the
// loaders return is dropped, as only the errors matter here.
ContentErrors CheckContentTables(const std::filesystem::path& dir) {
    ContentErrors errors;
    CheckPhraseTables(dir, errors);
    auto path = [&dir](const char* relative) { return (dir / relative).string(); };
    LoadCurrencyData(path("economy/currencies.json"), errors);
    RewardMultiplierData::Load(path("economy/reward_multiplier.json"), errors);
    UiShellContent::Load(path("ui/shell.json"), errors);
    HudSettings::Load(path("ui/hud.json"), errors);
    LoadGameSettings(path("game_settings.json"), errors);
    LoadBottomMenuContent(dir.string(), errors);
    LoadRetentionContent(dir.string(), errors);
    LoadBonusRunContent(dir.string(), errors);
    CheckAudio(dir, errors);
    CheckFonts(dir, errors);
    LeaderboardContent::Load(dir.string(), errors);
    return errors;
}

}  // namespace zorvik
