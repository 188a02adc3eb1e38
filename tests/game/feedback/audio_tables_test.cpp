// The authored sound and music tables: the shipped files load, and every mistake a designer can
// make is refused with the file, the field and what is wrong.

#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "game/core/game_manager.h"
#include "game/feedback/audio_info_data.h"
#include "game/feedback/audio_library.h"
#include "game/feedback/audio_music_table.h"
#include "game/feedback/audio_setup.h"
#include "tests/game/feedback/audio_test_support.h"

namespace zorvik {
namespace {

// Feeds the sound and music tables through their loaders, first the shipped files and then small
// broken ones written inline, and finally builds the whole game audio from them. A loader takes a
// function that turns a clip name into a clip and a list to which it adds its errors; it returns
// an empty result when the table is refused. The error texts are part of what is tested: file,
// then field path with a zero-based index, then the problem. The setup tests at the end need a
// mixer, a store and a platform, so they run on AudioFixture, while the table tests need none.
const std::string kContent = std::string(ZORVIK_SOURCE_DIR) + "/content/audio/";

// The shared library hands out the same clip for the same name, which lets a setup test compare
// clips by pointer. An unknown name gives null, and the loaders turn that into their "no clip is
// called" error.
AudioClipPtr FindInLibrary(const std::string& name) {
    return AudioLibrary::Shared().Find(name);
}

TEST(AudioTablesTest, TheShippedSoundTableGivesEveryTypeAClip) {
    std::vector<std::string> errors;
    auto data = AudioInfoData::Load(kContent + "sounds.json", FindInLibrary, errors);
    ASSERT_TRUE(data) << testing::PrintToString(errors);
    // Parse accepts a table that leaves types out, so this loop is what catches a sound type added
    // to the code but not to the shipped file.
    for (AudioType type : kAllAudioTypes) {
        const auto* info = data->Find(type);
        ASSERT_NE(info, nullptr) << type;
        EXPECT_NE(info->audioClip, nullptr);
    }
    EXPECT_FLOAT_EQ(data->Find(AudioType::BlockMatch)->window, 0.1f);
}

TEST(AudioTablesTest, TheShippedMusicTableNamesTracksAndAmbience) {
    std::vector<std::string> errors;
    auto table = MusicTable::Load(kContent + "music.json", FindInLibrary, errors);
    ASSERT_TRUE(table) << testing::PrintToString(errors);
    EXPECT_EQ(table->BGMClips.size(), 3u);
    EXPECT_EQ(table->ambianceClips.size(), 2u);
    EXPECT_NE(table->mainBGMClip, nullptr);
}

// Only the type and the clip are required. Volume and pitch default to 1 and the window to 0, and
// a type without an entry is simply not found, which is no error.
TEST(AudioTablesTest, LeftOutNumbersTakeTheirDefaults) {
    std::vector<std::string> errors;
    auto data =
        AudioInfoData::Parse(R"({"audioInfos": [{"audioType": "Fail", "audioClip": "fail"}]})",
                             "s.json", FindInLibrary, errors);
    ASSERT_TRUE(data) << testing::PrintToString(errors);
    const auto* info = data->Find(AudioType::Fail);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->volume, 1.0f);
    EXPECT_EQ(info->pitch, 1.0f);
    EXPECT_EQ(info->window, 0.0f);
    EXPECT_EQ(data->Find(AudioType::Success), nullptr);
}

TEST(AudioTablesTest, ABrokenSoundTableIsRefusedWithWhereAndWhat) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each row breaks an otherwise valid table in one place, from unreadable JSON down to single
    // fields. An unknown field such as "windw" is refused and not ignored, because a misspelt
    // window would otherwise quietly take its default. A repeated type is reported at the second
    // entry and points back to the first.
    const Case cases[] = {
        {R"({"audioInfos": [)", "s.json: is not valid JSON"},
        {R"([1, 2])", "s.json: must hold an object"},
        {R"({})", "s.json: audioInfos: is missing"},
        {R"({"audioInfos": {}})", "s.json: audioInfos: must be a list"},
        {R"({"audioInfos": [], "extra": 1})", "s.json: extra: is not a field"},
        {R"({"audioInfos": [3]})", "s.json: audioInfos[0]: must be an object"},
        {R"({"audioInfos": [{"audioClip": "fail"}]})",
         "s.json: audioInfos[0].audioType: is missing"},
        {R"({"audioInfos": [{"audioType": "Boing", "audioClip": "fail"}]})",
         "s.json: audioInfos[0].audioType: \"Boing\" is not a sound type"},
        {R"({"audioInfos": [{"audioType": "Fail"}]})",
         "s.json: audioInfos[0].audioClip: is missing"},
        {R"({"audioInfos": [{"audioType": "Fail", "audioClip": "nope"}]})",
         "s.json: audioInfos[0].audioClip: no clip is called \"nope\""},
        {R"({"audioInfos": [{"audioType": "Fail", "audioClip": "fail", "volume": 1.5}]})",
         "s.json: audioInfos[0].volume: must be between 0 and 1, is 1.5"},
        {R"({"audioInfos": [{"audioType": "Fail", "audioClip": "fail", "pitch": 0}]})",
         "s.json: audioInfos[0].pitch: must be above 0, is 0"},
        {R"({"audioInfos": [{"audioType": "Fail", "audioClip": "fail", "window": "soon"}]})",
         "s.json: audioInfos[0].window: must be a number, is \"soon\""},
        {R"({"audioInfos": [{"audioType": "Fail", "audioClip": "fail", "windw": 1}]})",
         "s.json: audioInfos[0].windw: is not a field of a sound"},
        {R"({"audioInfos": [{"audioType": "Fail", "audioClip": "fail"},
                            {"audioType": "Fail", "audioClip": "success"}]})",
         "s.json: audioInfos[1].audioType: Fail is already given at audioInfos[0]"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(AudioInfoData::Parse(c.json, "s.json", FindInLibrary, errors)) << c.json;
        // rfind with position 0 can match only at the start, so this asks whether a message begins
        // with the expected text. Detail after it, such as where the JSON broke, may vary, and
        // other errors may stand beside it.
        const bool named = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.rfind(c.error, 0) == 0;
        });
        EXPECT_TRUE(named) << c.json << "\n gave " << testing::PrintToString(errors);
    }
}

TEST(AudioTablesTest, EveryProblemOfAFileIsListedAtOnce) {
    std::vector<std::string> errors;
    AudioInfoData::Parse(R"({"audioInfos": [{"audioType": "Boing", "audioClip": "nope",
                              "volume": -1, "pitch": -2}]})",
                         "s.json", FindInLibrary, errors);
    // One error each for the type, the clip, the volume and the pitch. The parser has to carry on
    // after a bad field, so that a designer can mend the file in one go.
    EXPECT_EQ(errors.size(), 4u) << testing::PrintToString(errors);
}

TEST(AudioTablesTest, ABrokenMusicTableIsRefusedWithWhereAndWhat) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Here "fail" is simply a name the library knows, so that the rest of the row is in order.
    // Both lists are required, an empty BGMClips is refused, and a bad list item is named by its
    // index, as in BGMClips[1].
    const Case cases[] = {
        {R"({"BGMClips": ["fail"], "ambianceClips": ["fail"]})", "m.json: mainBGMClip: is missing"},
        {R"({"mainBGMClip": "fail", "BGMClips": [], "ambianceClips": ["fail"]})",
         "m.json: BGMClips: must be a list of at least one clip"},
        {R"({"mainBGMClip": "fail", "BGMClips": ["fail"]})", "m.json: ambianceClips: is missing"},
        {R"({"mainBGMClip": "fail", "BGMClips": ["fail", 4], "ambianceClips": ["fail"]})",
         "m.json: BGMClips[1]: must be the name of a clip"},
        {R"({"mainBGMClip": "gone", "BGMClips": ["fail"], "ambianceClips": ["fail"]})",
         "m.json: mainBGMClip: no clip is called \"gone\""},
        {R"({"mainBGMClip": "fail", "BGMClips": ["fail"], "ambianceClips": ["fail"], "x": 0})",
         "m.json: x: is not a field"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(MusicTable::Parse(c.json, "m.json", FindInLibrary, errors)) << c.json;
        const bool named = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.rfind(c.error, 0) == 0;
        });
        EXPECT_TRUE(named) << c.json << "\n gave " << testing::PrintToString(errors);
    }
}

TEST(AudioTablesTest, AMissingFileSaysSo) {
    std::vector<std::string> errors;
    EXPECT_FALSE(AudioInfoData::Load("/nonexistent/sounds.json", FindInLibrary, errors));
    // Loading stops at an unreadable file; going on would add further errors about JSON or missing
    // fields.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "/nonexistent/sounds.json: cannot be read");
}

// Adds nothing to AudioFixture; it gives these tests their own suite name.
class AudioSetupTest : public audio_test::AudioFixture {};

TEST_F(AudioSetupTest, TheGameAudioComesFromTheShippedTables) {
    Scene scene;
    std::vector<std::string> errors;
    // AddGameAudio takes the content root, not the audio folder that kContent names.
    GameAudio audio = AddGameAudio(scene.CreateGameObject("audio"),
                                   std::string(ZORVIK_SOURCE_DIR) + "/content", errors);
    ASSERT_TRUE(errors.empty()) << testing::PrintToString(errors);
    ASSERT_NE(audio.effects, nullptr);
    ASSERT_NE(audio.music, nullptr);
    // The sources do not come with the components; they are looked up only once the scene has
    // started.
    scene.Start();
    for (AudioType type : kAllAudioTypes) EXPECT_NE(audio.effects->SourceOf(type), nullptr) << type;
    EXPECT_NE(audio.music->audioSource.Get(), nullptr);
    // The pointers are equal because the setup takes its clips from the shared library too.
    EXPECT_EQ(audio.music->mainBGMClip, AudioLibrary::Shared().Find("music_harbor_morning"));
    EXPECT_EQ(audio.music->BGMClips.size(), 3u);
    // The music's own source is not one of the effect sources.
    for (AudioType type : kAllAudioTypes)
        EXPECT_NE(audio.effects->SourceOf(type), audio.music->audioSource.Get());
}

// A build without the sound-effect service still has its music: the effects controller switches
// its own object off, and that must not take the music with it.
TEST_F(AudioSetupTest, WithTheEffectsServiceOffTheMusicStillPlays) {
    Scene scene;
    GameManager* manager = nullptr;
    GameAudio audio;
    {
        Scene::HookBatch batch(scene);
        manager = &scene.CreateGameObject("game").AddComponent<GameManager>();
        std::vector<std::string> errors;
        audio = AddGameAudio(scene.CreateGameObject("audio"),
                             std::string(ZORVIK_SOURCE_DIR) + "/content", errors);
        ASSERT_NE(audio.effects, nullptr) << testing::PrintToString(errors);
        // Short stand-ins, so that nothing long is rendered.
        audio.music->mainBGMClip = audio_test::ClipOf("main", 30.0);
        audio.music->BGMClips = {audio_test::ClipOf("next", 30.0)};
        // The build's feature switches run before the controllers wake.
        audio.effects->Disable();
    }
    scene.Step(1.0f / 60);
    manager->ChangeCurrentGameState(GameState::Menu, nullptr);
    // Lets about 66 frames pass after the change to the menu state, so the music is checked once
    // it is under way and not in the frame of the change.
    scene.Advance(1.1f, 1.0f / 60);

    EXPECT_FALSE(audio.effects->gameObject.IsActiveInHierarchy());
    AudioSource* music = audio.music->audioSource.Get();
    ASSERT_NE(music, nullptr);
    // Checked through the hierarchy, so the music's source would also fail here if it sat beneath
    // the object that the effects controller switched off.
    EXPECT_TRUE(music->gameObject.IsActiveInHierarchy());
    EXPECT_EQ(music->Clip(), audio.music->mainBGMClip);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioSetupTest, BrokenTablesAddNothing) {
    Scene scene;
    GameObject& object = scene.CreateGameObject("audio");
    std::vector<std::string> errors;
    GameAudio audio = AddGameAudio(object, "/nonexistent", errors);
    EXPECT_EQ(audio.effects, nullptr);
    // One error for each table: the second is still read after the first fails, so both problems
    // show at once. The object is left without components, and callers can tell the failure by the
    // null pointer or the error list.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(object.Components().empty());
}

}  // namespace
}  // namespace zorvik
