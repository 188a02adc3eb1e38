#pragma once
// The preference store: a flat map of text keys to int, float or text values, kept in the store
// file (see Store). Reading a key that is absent, or that holds a value of another type, gives the
// default. Booleans are kept as ints by the callers: 1 for true, 0 for false.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik {

class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    // The value when the key holds one of that type.
    static std::optional<int> FindInt(std::string_view key);
    static std::optional<float> FindFloat(std::string_view key);
    static std::optional<std::string> FindString(std::string_view key);

    // True when the key holds a value of any type.
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Clears every preference (the key-value save table is left alone).
    static void DeleteAll();
    // Every key in text order, for the developer console.
    static std::vector<std::string> Keys();
    // Commits now; the frame loop commits at the end of every frame anyway.
    static void Save();
};

}  // namespace zorvik
