#pragma once
// Puts the game's sound into the scene: the sound-effect controller on the given object and the
// music controller (with its own source) on a "Music" object beside it, their tables read from the
// content folder and their clips from the synthesised library.
//
//     std::vector<std::string> errors;
//     if (!AddGameAudio(audioObject, contentDir, errors)) { /* report errors, refuse to start */ }

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/feedback/audio_controller.h"
#include "game/feedback/bgm_controller.h"

namespace zorvik {

struct GameAudio {
    AudioController* effects = nullptr;
    BGMController* music = nullptr;
};

// Reads `contentDir`/audio/sounds.json and music.json; on any problem adds nothing and returns
// an empty GameAudio, with every problem in `errors`.
GameAudio AddGameAudio(GameObject& object, const std::string& contentDir,
                       std::vector<std::string>& errors);

}  // namespace zorvik
