/*
 * Reads the music table from JSON and resolves its clip names through the caller's finder. Load
 * fetches the text and Parse does the checking, with ReadClip handling one name and ReadList a
 * whole array. They all report into one Problems object and carry on, so null clips may sit in the
 * half-built table until Parse tests the failure flag and discards it.
 */
#include "game/feedback/audio_music_table.h"

#include "engine/core/json_parse.h"
#include "engine/core/text_file.h"

namespace zorvik {

namespace {

using Json = nlohmann::json;

// Refers to the caller's strings rather than copying them, so it must stay within the call that
// made it.
struct Problems {
    const std::string& file;
    std::vector<std::string>& errors;
    // Tracks this table alone; `errors` may already contain lines about the sound table.
    bool failed = false;

    void Add(const std::string& path, const std::string& message) {
        errors.push_back(file + ": " + (path.empty() ? "" : path + ": ") + message);
        failed = true;
    }
};

// Returns null only after adding a problem, so callers can store the result without testing it.
AudioClipPtr ReadClip(const Json& value, const std::string& path,
                      const AudioInfoData::ClipFinder& findClip, Problems& problems) {
    if (!value.is_string()) {
        problems.Add(path, "must be the name of a clip, is " + value.dump());
        return nullptr;
    }
    AudioClipPtr clip = findClip ? findClip(value.get<std::string>()) : nullptr;
    // dump() keeps the JSON quotes, so the name appears quoted in the message.
    if (!clip) problems.Add(path, "no clip is called " + value.dump());
    return clip;
}

std::vector<AudioClipPtr> ReadList(const Json& root, const char* key,
                                   const AudioInfoData::ClipFinder& findClip, Problems& problems) {
    std::vector<AudioClipPtr> clips;
    auto it = root.find(key);
    // The end test must come first, because the later ones dereference the iterator. An empty
    // array is refused here, which guarantees that both lists of a returned table have at least
    // one clip.
    if (it == root.end() || !it->is_array() || it->empty()) {
        problems.Add(key, it == root.end() ? "is missing" : "must be a list of at least one clip");
        return clips;
    }
    for (std::size_t i = 0; i < it->size(); ++i)
        clips.push_back(ReadClip((*it)[i], std::string(key) + "[" + std::to_string(i) + "]",
                                 findClip, problems));
    return clips;
}

}  // namespace

std::optional<MusicTable> MusicTable::Parse(const std::string& text, const std::string& file,
                                            const AudioInfoData::ClipFinder& findClip,
                                            std::vector<std::string>& errors) {
    Problems problems{file, errors};
    JsonParseError error;
    std::optional<Json> parsed = JsonParse::Parse(text, error);
    // Without a parsed object there is nothing further to check, so these two failures return at
    // once. Later ones only set the flag.
    if (!parsed) {
        problems.Add(error.path, error.message);
        return std::nullopt;
    }
    const Json& root = *parsed;
    if (!root.is_object()) {
        problems.Add("", "must hold an object");
        return std::nullopt;
    }
    for (const auto& [key, value] : root.items())
        if (key != "mainBGMClip" && key != "BGMClips" && key != "ambianceClips")
            problems.Add(key, "is not a field of the music table");
    MusicTable table;
    if (auto it = root.find("mainBGMClip"); it != root.end()) {
        table.mainBGMClip = ReadClip(*it, "mainBGMClip", findClip, problems);
    } else {
        problems.Add("mainBGMClip", "is missing");
    }
    table.BGMClips = ReadList(root, "BGMClips", findClip, problems);
    table.ambianceClips = ReadList(root, "ambianceClips", findClip, problems);
    // This check is what guarantees that no clip in a returned table is null.
    if (problems.failed) return std::nullopt;
    return table;
}

std::optional<MusicTable> MusicTable::Load(const std::string& path,
                                           const AudioInfoData::ClipFinder& findClip,
                                           std::vector<std::string>& errors) {
    std::string problem;
    const std::optional<std::string> text = ReadTextFile(path, problem);
    if (!text) {
        errors.push_back(path + ": " + problem);
        return std::nullopt;
    }
    return Parse(*text, path, findClip, errors);
}

}  // namespace zorvik
