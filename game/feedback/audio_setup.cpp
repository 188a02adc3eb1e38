#include "game/feedback/audio_setup.h"

#include "engine/core/scene.h"
#include "game/feedback/audio_library.h"
#include "game/feedback/audio_music_table.h"

namespace zorvik {

GameAudio AddGameAudio(GameObject& object, const std::string& contentDir,
                       std::vector<std::string>& errors) {
    const AudioLibrary& library = AudioLibrary::Shared();
    const auto find = [&library](const std::string& name) { return library.Find(name); };
    auto sounds = AudioInfoData::Load(contentDir + "/audio/sounds.json", find, errors);
    auto music = MusicTable::Load(contentDir + "/audio/music.json", find, errors);
    if (!sounds || !music) return {};

    GameAudio audio;
    Scene::HookBatch batch(object.scene);
    audio.effects = &object.AddComponent<AudioController>();
    audio.effects->audioInfoData = std::move(*sounds);
    // The music has an object of its own beside the effects: a build without the effects service
    // switches the effects controller's object off, and the music must go on playing.
    GameObject& musicObject = object.scene.CreateGameObject("Music", object.transform.Parent());
    auto& source = musicObject.AddComponent<AudioSource>();
    audio.music = &musicObject.AddComponent<BGMController>();
    audio.music->audioSource = &source;
    audio.music->mainBGMClip = music->mainBGMClip;
    audio.music->BGMClips = music->BGMClips;
    audio.music->ambianceClips = music->ambianceClips;
    return audio;
}

}  // namespace zorvik
