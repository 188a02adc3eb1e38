/*
 * Turns the JSON text of a sound table into an AudioInfoData, collecting problems in the caller's
 * error list instead of stopping at the first one. Load reads the file and passes its text to
 * Parse, which checks the outer shape and hands each list element to ReadEntry. The entries share
 * one Reader, which formats messages and remembers whether any were raised, and one map of the
 * types met so far. Parse looks at the Reader's flag only after the last entry, so a single bad
 * field rejects the whole table.
 */
#include "game/feedback/audio_info_data.h"

#include <cmath>
#include <limits>
#include <set>

#include "engine/core/json_parse.h"
#include "engine/core/text_file.h"

namespace zorvik {

namespace {

using Json = nlohmann::json;

// Kept as a double so that the range test happens before narrowing; converting a double beyond
// float's range is undefined behaviour.
constexpr double kFloatMax = double(std::numeric_limits<float>::max());

class Reader {
public:
    Reader(const std::string& file, std::vector<std::string>& errors)
        : _file(file), _errors(errors) {}

    void Error(const std::string& path, const std::string& message) {
        _errors.push_back(_file + ": " + (path.empty() ? "" : path + ": ") + message);
        // The flag is needed because the error list may already hold lines from another table, so
        // a non-empty list does not prove that this parse failed.
        _failed = true;
    }
    bool Failed() const { return _failed; }

    // A number field; `fallback` when absent.
    std::optional<float> Number(const Json& entry, const std::string& path, const char* key,
                                float fallback) {
        auto it = entry.find(key);
        // Only an absent key gets the fallback. An explicit null counts as present and is reported
        // as not being a number.
        if (it == entry.end()) return fallback;
        // Written as a negated <= so that NaN would be refused too. A value such as 1e39 is a
        // valid double but exceeds the float limit of about 3.4e38, so it ends here as well.
        if (!it->is_number() || !(std::abs(it->get<double>()) <= kFloatMax)) {
            Error(path + "." + key, "must be a number, is " + it->dump());
            return std::nullopt;
        }
        return float(it->get<double>());
    }

    // There is no fallback here: a missing key is an error. An empty result means the problem has
    // already been reported, so callers need not report it again.
    std::optional<std::string> Text(const Json& entry, const std::string& path, const char* key) {
        auto it = entry.find(key);
        if (it == entry.end()) {
            Error(path + "." + key, "is missing");
            return std::nullopt;
        }
        if (!it->is_string()) {
            Error(path + "." + key, "must be a text, is " + it->dump());
            return std::nullopt;
        }
        return it->get<std::string>();
    }

private:
    // Held by reference, so a Reader must not outlive the file name and error list it was built
    // with.
    const std::string& _file;
    std::vector<std::string>& _errors;
    bool _failed = false;
};

const std::set<std::string>& KnownFields() {
    static const std::set<std::string> fields{"audioType", "audioClip", "volume", "pitch",
                                              "window"};
    return fields;
}

// Keeps checking the remaining fields after one has failed, so a single run lists all of an
// entry's problems. Reader's flag, not the absence of an entry in `data`, tells whether the entry
// was valid.
void ReadEntry(Reader& reader, const Json& entry, const std::string& path,
               const AudioInfoData::ClipFinder& findClip, std::map<AudioType, std::string>& seen,
               AudioInfoData& data) {
    if (!entry.is_object()) {
        reader.Error(path, "must be an object");
        return;
    }
    // A misspelt optional key such as "volum" would otherwise go unnoticed and leave the default
    // in force.
    for (const auto& [key, value] : entry.items())
        if (!KnownFields().count(key)) reader.Error(path + "." + key, "is not a field of a sound");

    std::optional<AudioType> type;
    if (auto name = reader.Text(entry, path, "audioType")) {
        type = ParseAudioType(*name);
        if (!type) reader.Error(path + ".audioType", "\"" + *name + "\" is not a sound type");
    }
    // Clearing the type keeps a duplicate from replacing the first entry or its path, so a third
    // occurrence still points back to the first.
    if (type && seen.count(*type)) {
        reader.Error(path + ".audioType",
                     std::string(AudioTypeName(*type)) + " is already given at " + seen[*type]);
        type.reset();
    }
    // Recorded before the other fields are checked, so a later duplicate is caught even when this
    // entry turns out to be bad.
    if (type) seen[*type] = path;

    AudioInfoData::AudioClipInfo info;
    if (auto name = reader.Text(entry, path, "audioClip")) {
        // Calling an empty std::function throws, so a missing finder is treated like an unknown
        // name.
        info.audioClip = findClip ? findClip(*name) : nullptr;
        if (!info.audioClip)
            reader.Error(path + ".audioClip", "no clip is called \"" + *name + "\"");
    }
    // The message may index entry["volume"] on a const object only because the key must exist
    // there: an absent one yields 1, which passes the range test. Pitch relies on the same
    // reasoning.
    const auto volume = reader.Number(entry, path, "volume", 1.0f);
    if (volume && (*volume < 0 || *volume > 1))
        reader.Error(path + ".volume", "must be between 0 and 1, is " + entry["volume"].dump());
    const auto pitch = reader.Number(entry, path, "pitch", 1.0f);
    if (pitch && *pitch <= 0)
        reader.Error(path + ".pitch", "must be above 0, is " + entry["pitch"].dump());
    // No range check: a negative window is accepted and means no limit, just like 0.
    const auto window = reader.Number(entry, path, "window", 0.0f);
    // Out-of-range numbers still hold a value and get past this test. A volume of 1.5 is therefore
    // stored, and it is the Reader's flag that makes Parse drop the table.
    if (!type || !volume || !pitch || !window || !info.audioClip) return;
    info.volume = *volume;
    info.pitch = *pitch;
    info.window = *window;
    data.audioInfos[*type] = std::move(info);
}

}  // namespace

std::optional<AudioInfoData> AudioInfoData::Parse(const std::string& text, const std::string& file,
                                                  const ClipFinder& findClip,
                                                  std::vector<std::string>& errors) {
    Reader reader(file, errors);
    JsonParseError error;
    std::optional<Json> parsed = JsonParse::Parse(text, error);
    if (!parsed) {
        reader.Error(error.path, error.message);
        return std::nullopt;
    }
    const Json& root = *parsed;
    if (!root.is_object()) {
        reader.Error("", "must hold an object with \"audioInfos\"");
        return std::nullopt;
    }
    for (const auto& [key, value] : root.items())
        if (key != "audioInfos") reader.Error(key, "is not a field of the sound table");
    auto list = root.find("audioInfos");
    if (list == root.end() || !list->is_array()) {
        reader.Error("audioInfos", list == root.end() ? "is missing" : "must be a list");
        return std::nullopt;
    }
    AudioInfoData data;
    std::map<AudioType, std::string> seen;
    for (std::size_t i = 0; i < list->size(); ++i)
        ReadEntry(reader, (*list)[i], "audioInfos[" + std::to_string(i) + "]", findClip, seen,
                  data);
    // An empty list raises no error and gives a valid table in which every type is silent.
    if (reader.Failed()) return std::nullopt;
    return data;
}

std::optional<AudioInfoData> AudioInfoData::Load(const std::string& path,
                                                 const ClipFinder& findClip,
                                                 std::vector<std::string>& errors) {
    std::string problem;
    const std::optional<std::string> text = ReadTextFile(path, problem);
    if (!text) {
        // Added directly because the Reader exists only inside Parse.
        errors.push_back(path + ": " + problem);
        return std::nullopt;
    }
    return Parse(*text, path, findClip, errors);
}

// The pointer refers into audioInfos, so it is valid only while this table and that entry exist.
const AudioInfoData::AudioClipInfo* AudioInfoData::Find(AudioType type) const {
    auto it = audioInfos.find(type);
    return it == audioInfos.end() ? nullptr : &it->second;
}

}  // namespace zorvik
