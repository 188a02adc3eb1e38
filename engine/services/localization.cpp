/*
 * Holds the language tables, the global tokens, the current language and the detection mode in one
 * process-wide state. Loading passes from LoadDirectory through LoadFile and LoadText to
 * ReadLanguage and AddLanguage, and a problem travels back up as text. The current language is
 * kept as a name and looked up again for each phrase, so its table may be loaded or replaced
 * afterwards. DetectLanguage can match only tables already present, so it belongs after loading.
 */
#include "engine/services/localization.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/json_parse.h"
#include "engine/core/log.h"
#include "engine/core/text_file.h"
#include "engine/platform/platform.h"

namespace zorvik {

namespace {

struct State {
    std::vector<Localization::Language> languages;
    Localization::Tokens globalTokens;
    std::string current = Localization::kDefaultLanguage;
    Localization::DetectionMode mode = Localization::DetectionMode::DeviceLocale;
};

State& Current() {
    static State state;
    return state;
}

std::string Lower(std::string_view text) {
    std::string result(text);
    // The cast is needed because std::tolower is undefined for negative values, and bytes of UTF-8
    // text above 127 are negative where char is signed.
    for (char& c : result) c = char(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// Matches name or code without regard to case, and the earliest table in the list wins. The
// pointer leads into the vector, so it must not be kept across a change to the languages.
const Localization::Language* Find(std::string_view nameOrCode) {
    const std::string wanted = Lower(nameOrCode);
    for (const auto& language : Current().languages)
        if (Lower(language.name) == wanted || Lower(language.code) == wanted) return &language;
    return nullptr;
}

const std::string* PhraseIn(const Localization::Language* language, std::string_view phrase) {
    if (!language) return nullptr;
    auto it = language->phrases.find(phrase);
    return it == language->phrases.end() ? nullptr : &it->second;
}

// Returns nothing on success and the problem otherwise. On failure out may be partly filled, so
// the caller has to discard it, as LoadText does.
std::optional<std::string> ReadLanguage(const nlohmann::json& json, Localization::Language& out) {
    if (!json.is_object()) return "expected an object with language, code and phrases";
    for (const char* field : {"language", "code"}) {
        auto it = json.find(field);
        if (it == json.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
            return std::string(field) + ": expected a non-empty text";
    }
    // Refusing unknown fields brings a misspelt "decimalSeparator" to light, where it would
    // otherwise quietly leave the default "." in force.
    for (const auto& [member, value] : json.items())
        if (member != "language" && member != "code" && member != "phrases" &&
            member != "decimalSeparator")
            return member + ": unknown field";
    if (auto separator = json.find("decimalSeparator"); separator != json.end()) {
        if (!separator->is_string() || separator->get_ref<const std::string&>().empty())
            return std::string("decimalSeparator: expected a non-empty text");
        out.decimalSeparator = separator->get<std::string>();
    }
    // Indexing a const json object requires the key to exist, so these two reads depend on the
    // field check at the top.
    out.name = json["language"].get<std::string>();
    out.code = json["code"].get<std::string>();
    auto phrases = json.find("phrases");
    if (phrases == json.end() || !phrases->is_object()) return "phrases: expected an object";
    for (const auto& [phrase, text] : phrases->items()) {
        if (!text.is_string()) return "phrases." + phrase + ": expected a text";
        out.phrases.emplace(phrase, text.get<std::string>());
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> Localization::LoadDirectory(const std::string& directory) {
    std::vector<std::string> problems;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // With ec, a folder that cannot be opened gives an empty range instead of an exception, and is
    // reported once below. The extension is compared exactly, so ".JSON" is passed over.
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) problems.push_back(directory + ": cannot read the folder (" + ec.message() + ")");
    // The order in which a folder is listed is unspecified. Sorting fixes the order of
    // LanguageNames and decides which of two files with the same code wins: the later one.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        if (auto problem = LoadFile(file.string())) problems.push_back(*problem);
    return problems;
}

std::optional<std::string> Localization::LoadFile(const std::string& path) {
    std::string problem;
    const std::optional<std::string> text = ReadTextFile(path, problem);
    if (!text) return path + ": " + problem;
    return LoadText(*text, path);
}

std::optional<std::string> Localization::LoadText(std::string_view text, const std::string& file) {
    JsonParseError error;
    const auto json = JsonParse::Parse(text, error);
    if (!json) return file + ": " + (error.path.empty() ? "" : error.path + ": ") + error.message;
    Language language;
    if (auto wrong = ReadLanguage(*json, language)) return file + ": " + *wrong;
    AddLanguage(std::move(language));
    return std::nullopt;
}

void Localization::AddLanguage(Language language) {
    auto& languages = Current().languages;
    // Tables are the same when their codes match, whatever their names. The test reads
    // language.code, so the erase must come before language is moved into the list.
    auto same = [&](const Language& other) { return Lower(other.code) == Lower(language.code); };
    languages.erase(std::remove_if(languages.begin(), languages.end(), same), languages.end());
    languages.push_back(std::move(language));
}

void Localization::Reset() {
    // This also brings back English as the current language and turns device detection on again.
    Current() = State{};
}

const std::string& Localization::DecimalSeparator() {
    // Static because the function returns a reference, which must outlive the call when no table
    // is found.
    static const std::string point = ".";
    const Language* language = Find(Current().current);
    return language ? language->decimalSeparator : point;
}

std::vector<std::string> Localization::LanguageNames() {
    std::vector<std::string> names;
    for (const auto& language : Current().languages) names.push_back(language.name);
    return names;
}

bool Localization::HasLanguage(std::string_view nameOrCode) {
    return Find(nameOrCode) != nullptr;
}

std::vector<std::string> Localization::PhraseNames(std::string_view nameOrCode) {
    std::vector<std::string> names;
    if (const Language* language = Find(nameOrCode))
        for (const auto& [phrase, text] : language->phrases) names.push_back(phrase);
    return names;
}

std::optional<std::string> Localization::FindTranslation(std::string_view phrase) {
    if (const std::string* text = PhraseIn(Find(Current().current), phrase)) return *text;
    return std::nullopt;
}

std::string Localization::Translate(std::string_view phrase, std::string_view fallback,
                                    const Tokens& tokens) {
    auto text = FindTranslation(phrase);
    // The caller's fallback comes straight after the current language; the English table is not
    // tried here.
    return ReplaceTokens(text ? *text : fallback, tokens);
}

std::string Localization::Translate(std::string_view phrase) {
    if (auto text = FindTranslation(phrase)) return ReplaceTokens(*text);
    if (const std::string* english = PhraseIn(Find(kDefaultLanguage), phrase))
        return ReplaceTokens(*english);
    // The bare phrase name is returned as it is, without token replacement.
    return std::string(phrase);
}

// Makes a single pass, so inserted values are not searched for further marks. With n = 3 and no
// value for m, "Level {n} of {m}" becomes "Level 3 of {m}".
std::string Localization::ReplaceTokens(std::string_view text, const Tokens& tokens) {
    std::string result;
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        // Without an opening brace close becomes npos as well, so one test ends the loop for both
        // cases, and the unread rest is appended after it. A mark runs to the nearest closing
        // brace: "{a {n}" looks up "a {n".
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) break;
        result.append(text.substr(at, open - at));
        const std::string_view name = text.substr(open + 1, close - open - 1);
        auto local = tokens.find(name);
        auto global = Current().globalTokens.find(name);
        if (local != tokens.end())
            result += local->second;
        else if (global != Current().globalTokens.end())
            result += global->second;
        else
            result.append(text.substr(open, close - open + 1));
        at = close + 1;
    }
    result.append(text.substr(at));
    return result;
}

void Localization::SetGlobalToken(std::string name, std::string value) {
    Current().globalTokens[std::move(name)] = std::move(value);
}

bool Localization::SetCurrentLanguage(std::string_view nameOrCode) {
    // Before the English table is loaded only the name "English" is accepted; the code "en" needs
    // the table.
    const Language* language = Find(nameOrCode);
    // English is always a valid choice, even before its table is loaded.
    if (!language && Lower(nameOrCode) != Lower(kDefaultLanguage)) return false;
    // Stores the table's own name even when a code was given, so CurrentLanguage reports "English"
    // after "en".
    Current().current = language ? language->name : kDefaultLanguage;
    return true;
}

const std::string& Localization::CurrentLanguage() {
    return Current().current;
}

void Localization::SetDetectionMode(DetectionMode mode) {
    Current().mode = mode;
}

Localization::DetectionMode Localization::GetDetectionMode() {
    return Current().mode;
}

void Localization::DetectLanguage() {
    if (Current().mode != DetectionMode::DeviceLocale) return;
    const std::string locale = Platform::Current().Locale();
    // Overwrites an earlier SetCurrentLanguage, which does not change the mode. To keep a chosen
    // language through this call, the mode must be None.
    Current().current = LanguageForLocale(locale).value_or(kDefaultLanguage);
}

std::optional<std::string> Localization::LanguageForLocale(std::string_view locale) {
    std::string tag(locale);
    std::replace(tag.begin(), tag.end(), '_', '-');
    if (tag.empty()) return std::nullopt;
    if (const Language* exact = Find(tag)) return exact->name;
    // "de_AT" has become "de-AT"; if no table has that tag, "de" is tried. The search does not go
    // sideways: "pt-PT" does not find a table coded "pt-BR".
    if (const Language* primary = Find(tag.substr(0, tag.find('-')))) return primary->name;
    return std::nullopt;
}

}  // namespace zorvik
