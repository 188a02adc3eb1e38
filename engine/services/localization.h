#pragma once
// Translated texts. Each language is one phrase table in content/text/<code>.json:
//   { "language": "English", "code": "en", "decimalSeparator": ".",
//     "phrases": { "You": "You", "Ready": "Ready", ... } }
// A phrase is looked up in the current language; texts may carry {token} marks that are replaced by
// the values of the call, then by the global tokens, and are left as they stand otherwise.
//
// The current language is chosen from the device locale when detection is on (the default) and
// stays as set otherwise. "English" is the language of last resort.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik {

class Localization {
public:
    enum class DetectionMode { None, DeviceLocale };
    using Tokens = std::map<std::string, std::string, std::less<>>;

    struct Language {
        std::string name;  // "English"
        std::string code;  // "en", or a regional tag "pt-BR"
        std::map<std::string, std::string, std::less<>> phrases;
        // How the language writes decimals: "1.5" in English, "1,5" in German.
        std::string decimalSeparator = ".";
    };

    static constexpr const char* kDefaultLanguage = "English";

    // Reads every <code>.json of the folder. A bad file is skipped; the others are still read.
    // Returns one problem for each bad file, naming it, the field and what is wrong (the line and
    // column of a syntax error), empty when all is well. Nothing is logged: the caller says it.
    static std::vector<std::string> LoadDirectory(const std::string& directory);
    // Reads one table; gives the problem text when the file or its content is unusable.
    static std::optional<std::string> LoadFile(const std::string& path);
    // The same for the text of a table, named `file` in the problem.
    static std::optional<std::string> LoadText(std::string_view text, const std::string& file);
    // Adds or replaces a language (tools and tests build tables in code).
    static void AddLanguage(Language language);
    // Forgets every language, token and choice.
    static void Reset();
    static std::vector<std::string> LanguageNames();
    static bool HasLanguage(std::string_view nameOrCode);
    // The phrases a language has, in text order; empty for an unknown language.
    static std::vector<std::string> PhraseNames(std::string_view nameOrCode);

    // The phrase in the current language, with tokens replaced; `fallback` when it has none.
    static std::string Translate(std::string_view phrase, std::string_view fallback,
                                 const Tokens& tokens = {});
    // Without a fallback: the current language, then English, then the phrase's own name.
    static std::string Translate(std::string_view phrase);
    static std::optional<std::string> FindTranslation(std::string_view phrase);
    static std::string ReplaceTokens(std::string_view text, const Tokens& tokens = {});

    static void SetGlobalToken(std::string name, std::string value);

    // Chooses a language by name ("English") or code ("de"); false, changing nothing, if unknown.
    static bool SetCurrentLanguage(std::string_view nameOrCode);
    static const std::string& CurrentLanguage();
    // The current language's decimal separator ("." when no table serves it).
    static const std::string& DecimalSeparator();
    static void SetDetectionMode(DetectionMode mode);
    static DetectionMode GetDetectionMode();
    // With detection on, picks the language of the device locale (Platform::Current().Locale()):
    // the exact tag, then its language part, then English. Does nothing with detection off.
    static void DetectLanguage();
    // The language a locale tag ("de-AT", "de_AT") maps to, if any table serves it.
    static std::optional<std::string> LanguageForLocale(std::string_view locale);
};

}  // namespace zorvik
