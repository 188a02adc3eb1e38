#pragma once
// Reading authored JSON with errors a designer can act on. A JsonField is one value of a parsed
// document together with its path from the root; reading a wrong or missing value records an error
// naming the file and that path instead of guessing. Types take part through ReadJson / WriteJson
// overloads found next to them.

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/math.h"
#include "game/util/content_errors.h"
#include "game/util/enum_names.h"

namespace zorvik {

class JsonField {
public:
    // The root of the document read from `file`.
    JsonField(const nlohmann::json& root, std::string file, ContentErrors& errors);

    // A member or an element; it does not exist when this value has no such member or element.
    JsonField Member(std::string_view name) const;
    JsonField Element(std::size_t index) const;
    JsonField operator[](std::string_view name) const { return Member(name); }

    bool Exists() const { return _value != nullptr; }
    const nlohmann::json* Value() const { return _value; }
    bool IsObject() const { return _value && _value->is_object(); }
    bool IsArray() const { return _value && _value->is_array(); }
    std::size_t Size() const { return IsArray() || IsObject() ? _value->size() : 0; }
    const std::string& Path() const { return _path; }
    const std::string& File() const { return _context->file; }

    void Error(std::string message) const;
    void Warning(std::string message) const;

    // Reads this value through the type's ReadJson; a missing value is an error.
    template <class T>
    bool Read(T& out) const;
    // Reads a member that is required.
    template <class T>
    bool Read(std::string_view member, T& out) const {
        return Member(member).Read(out);
    }
    // Reads a member that may be left out; `out` keeps its value then.
    template <class T>
    bool ReadOptional(std::string_view member, T& out) const {
        const JsonField field = Member(member);
        return !field.Exists() || field.Read(out);
    }
    // Reads a member that may be left out through a reader of its own, `read(field, out)`: a whole
    // section of a file.
    template <class T, class Reader>
    bool ReadOptionalWith(std::string_view member, T& out, Reader read) const {
        const JsonField field = Member(member);
        return !field.Exists() || read(field, out);
    }
    // This value must be an object whose members all appear in `known`: a misspelt name would
    // otherwise leave a default in place without anyone noticing.
    bool ExpectObject(std::initializer_list<std::string_view> known) const;
    bool ExpectArray() const;

    // A short description of the value for messages: a string "ten", a number 3.5, an object...
    std::string Describe() const;

private:
    struct Context {
        std::string file;
        ContentErrors* errors;
    };
    JsonField(const nlohmann::json* value, std::shared_ptr<const Context> context,
              std::string path);

    const nlohmann::json* _value;
    std::shared_ptr<const Context> _context;
    std::string _path;
};

bool ReadJson(const JsonField& field, int& out);
bool ReadJson(const JsonField& field, float& out);
bool ReadJson(const JsonField& field, double& out);
bool ReadJson(const JsonField& field, bool& out);
bool ReadJson(const JsonField& field, std::string& out);
// [x, y]
bool ReadJson(const JsonField& field, Vec2& out);
bool ReadJson(const JsonField& field, Vec3& out);
// [x, y] of whole numbers
bool ReadJson(const JsonField& field, Int2& out);

template <NamedEnum E>
bool ReadJson(const JsonField& field, E& out) {
    const nlohmann::json* value = field.Value();
    if (value->is_string()) {
        if (auto parsed = ParseEnum<E>(value->get_ref<const std::string&>())) {
            out = *parsed;
            return true;
        }
    }
    field.Error("expected " + EnumChoices<E>() + ", found " + field.Describe());
    return false;
}

// Every element is read, so that one pass reports every bad element.
template <class T>
bool ReadJson(const JsonField& field, std::vector<T>& out) {
    if (!field.ExpectArray()) return false;
    std::vector<T> read(field.Size());
    bool ok = true;
    for (std::size_t i = 0; i < read.size(); ++i) ok = field.Element(i).Read(read[i]) && ok;
    if (ok) out = std::move(read);
    return ok;
}

template <class T>
bool JsonField::Read(T& out) const {
    if (!Exists()) {
        Error("is missing");
        return false;
    }
    return ReadJson(*this, out);
}

inline void WriteJson(nlohmann::json& out, int value) {
    out = value;
}
inline void WriteJson(nlohmann::json& out, float value) {
    out = value;
}
inline void WriteJson(nlohmann::json& out, double value) {
    out = value;
}
inline void WriteJson(nlohmann::json& out, bool value) {
    out = value;
}
inline void WriteJson(nlohmann::json& out, const std::string& value) {
    out = value;
}
inline void WriteJson(nlohmann::json& out, const Vec2& value) {
    out = {value.x, value.y};
}
inline void WriteJson(nlohmann::json& out, const Vec3& value) {
    out = {value.x, value.y, value.z};
}
inline void WriteJson(nlohmann::json& out, const Int2& value) {
    out = {value.x, value.y};
}

template <NamedEnum E>
void WriteJson(nlohmann::json& out, E value) {
    out = NameOf(value);
}

template <class T>
void WriteJson(nlohmann::json& out, const std::vector<T>& values) {
    out = nlohmann::json::array();
    for (const T& value : values) WriteJson(out.emplace_back(), value);
}

// Parses a document; a syntax error is recorded with its line and column.
std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& file,
                                        ContentErrors& errors);
// Reads and parses the file at `path`; `file` is the name used in messages (the path by default).
std::optional<nlohmann::json> LoadJsonFile(const std::string& path, ContentErrors& errors,
                                           std::string file = {});

// Reads the file at `path` and hands the document to `read(document, name, errors)`, which returns
// an optional of what it made; nothing when the file cannot be read or parsed.
template <class Reader>
auto LoadContentFile(const std::string& path, ContentErrors& errors, const std::string& file,
                     Reader read) -> decltype(read(nlohmann::json{}, file, errors)) {
    const std::string name = file.empty() ? path : file;
    const std::optional<nlohmann::json> document = LoadJsonFile(path, errors, name);
    if (!document) return std::nullopt;
#ifdef ZORVIK_FUZZING
    // The fuzzer must see a reader that lets the library throw: it is a reader to mend.
    return read(*document, name, errors);
#else
    try {
        return read(*document, name, errors);
    } catch (const nlohmann::json::exception& error) {
        // A value of a type the reader did not check first: still the file's fault, said as one.
        errors.AddError(name, "", std::string("cannot be read: ") + error.what());
        return std::nullopt;
    }
#endif
}

}  // namespace zorvik
