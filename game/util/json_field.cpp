/*
 * Walks a parsed JSON document through light fields that point into it, and converts values with
 * type and range checks. Each field carries its path, and all fields of one document share the
 * context that leads to the ContentErrors list, so a problem is recorded where it is found and
 * reading goes on. The ReadJson overloads dereference the value unchecked and rely on
 * JsonField::Read to turn away missing ones. On failure they leave `out` untouched.
 */
#include "game/util/json_field.h"

#include "engine/core/json_parse.h"
#include "engine/core/text_file.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zorvik {

// Only the addresses of `root` and `errors` are kept, so both must outlive this field and the ones
// derived from it. The file name is moved into the shared context.
JsonField::JsonField(const nlohmann::json& root, std::string file, ContentErrors& errors)
    : _value(&root), _context(std::make_shared<Context>(Context{std::move(file), &errors})) {}

JsonField::JsonField(const nlohmann::json* value, std::shared_ptr<const Context> context,
                     std::string path)
    : _value(value), _context(std::move(context)), _path(std::move(path)) {}

JsonField JsonField::Member(std::string_view name) const {
    std::string path = _path.empty() ? std::string(name) : _path + "." + std::string(name);
    // A null pointer means missing. A JSON null does exist, so ReadOptional passes it to the
    // reader instead of keeping the default.
    const nlohmann::json* member = nullptr;
    if (IsObject()) {
        auto it = _value->find(name);
        if (it != _value->end()) member = &*it;
    }
    // The path is built even for a missing member, so that "is missing" can name the place, and
    // lookups can be chained through missing values.
    return JsonField(member, _context, std::move(path));
}

JsonField JsonField::Element(std::size_t index) const {
    std::string path = _path + "[" + std::to_string(index) + "]";
    // The index is checked first because the library's const operator[] does not check it.
    const nlohmann::json* element =
        IsArray() && index < _value->size() ? &(*_value)[index] : nullptr;
    return JsonField(element, _context, std::move(path));
}

void JsonField::Error(std::string message) const {
    _context->errors->AddError(_context->file, _path, std::move(message));
}

void JsonField::Warning(std::string message) const {
    _context->errors->AddWarning(_context->file, _path, std::move(message));
}

bool JsonField::ExpectObject(std::initializer_list<std::string_view> known) const {
    if (!Exists()) {
        Error("is missing");
        return false;
    }
    if (!IsObject()) {
        Error("expected an object, found " + Describe());
        return false;
    }
    // The scan goes on after an unknown name, so one pass reports them all.
    bool ok = true;
    for (auto it = _value->begin(); it != _value->end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
        std::string names;
        for (std::string_view name : known)
            names += (names.empty() ? "" : ", ") + std::string(name);
        // Member puts the unknown name into the path: "sped" inside "motion" is reported at
        // motion.sped.
        Member(it.key()).Error("is not a known field (known: " + names + ")");
        ok = false;
    }
    return ok;
}

bool JsonField::ExpectArray() const {
    if (!Exists()) {
        Error("is missing");
        return false;
    }
    if (IsArray()) return true;
    Error("expected a list, found " + Describe());
    return false;
}

std::string JsonField::Describe() const {
    if (!_value) return "nothing";
    switch (_value->type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::string: {
            std::string text = _value->dump();
            // The dumped text includes its quotes. A longer one keeps its first 37 bytes, opening
            // quote included, then gets dots and a new closing quote.
            if (text.size() > 40) text = text.substr(0, 37) + "...\"";
            return "the text " + text;
        }
        case nlohmann::json::value_t::boolean:
            return _value->get<bool>() ? "true" : "false";
        default:
            return "the number " + _value->dump();
    }
}

bool ReadJson(const JsonField& field, int& out) {
    const nlohmann::json& value = *field.Value();
    // A number stored as floating point is refused even when its value is whole, such as 3.0.
    if (!value.is_number_integer()) {
        field.Error("expected a whole number, found " + field.Describe());
        return false;
    }
    // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed number would
    // become -1 and seem to fit.
    const bool fits =
        value.is_number_unsigned()
            ? value.get<unsigned long long>() <= unsigned(std::numeric_limits<int>::max())
            : value.get<long long>() >= std::numeric_limits<int>::min() &&
                  value.get<long long>() <= std::numeric_limits<int>::max();
    if (!fits) {
        field.Error("is out of range for a whole number: " + value.dump());
        return false;
    }
    out = int(value.get<long long>());
    return true;
}

bool ReadJson(const JsonField& field, double& out) {
    const nlohmann::json& value = *field.Value();
    if (value.is_number()) {
        out = value.get<double>();
        return true;
    }
    field.Error("expected a number, found " + field.Describe());
    return false;
}

bool ReadJson(const JsonField& field, float& out) {
    double wide = 0;
    // The double overload has already recorded the error.
    if (!ReadJson(field, wide)) return false;
    // Checked before narrowing: 1e39 is a valid double but lies beyond the largest float, about
    // 3.4e38.
    if (std::abs(wide) > double(std::numeric_limits<float>::max())) {
        field.Error("is out of range: " + field.Value()->dump());
        return false;
    }
    out = float(wide);
    return true;
}

bool ReadJson(const JsonField& field, bool& out) {
    if (field.Value()->is_boolean()) {
        out = field.Value()->get<bool>();
        return true;
    }
    field.Error("expected true or false, found " + field.Describe());
    return false;
}

bool ReadJson(const JsonField& field, std::string& out) {
    if (field.Value()->is_string()) {
        out = field.Value()->get<std::string>();
        return true;
    }
    field.Error("expected a text, found " + field.Describe());
    return false;
}

namespace {

template <int N, class V>
bool ReadVector(const JsonField& field, V& out) {
    if (!field.IsArray() || field.Size() != N) {
        field.Error("expected a list of " + std::to_string(N) + " numbers, found " +
                    field.Describe());
        return false;
    }
    // Elements go into a local value first, so a half-read vector never reaches `out`.
    V read{};
    bool ok = true;
    // Read stands left of && so that it runs even after a failure: for pos = [1, "a", null], both
    // pos[1] and pos[2] are reported.
    for (int i = 0; i < N; ++i) ok = field.Element(std::size_t(i)).Read(read[i]) && ok;
    if (ok) out = read;
    return ok;
}

}  // namespace

bool ReadJson(const JsonField& field, Vec2& out) {
    return ReadVector<2>(field, out);
}
bool ReadJson(const JsonField& field, Vec3& out) {
    return ReadVector<3>(field, out);
}
bool ReadJson(const JsonField& field, Int2& out) {
    if (!field.IsArray() || field.Size() != 2) {
        field.Error("expected a list of 2 whole numbers, found " + field.Describe());
        return false;
    }
    // Read through the int overload, so fractions and values out of int range are refused for each
    // element.
    Int2 read;
    bool ok = field.Element(0).Read(read.x);
    ok = field.Element(1).Read(read.y) && ok;
    if (ok) out = read;
    return ok;
}

std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& file,
                                        ContentErrors& errors) {
    JsonParseError error;
    std::optional<nlohmann::json> document = JsonParse::Parse(text, error);
    // There is no field yet to give a path, so the parser's own position text takes its place.
    if (!document) errors.AddError(file, error.path, error.message);
    return document;
}

std::optional<nlohmann::json> LoadJsonFile(const std::string& path, ContentErrors& errors,
                                           std::string file) {
    // Settled before reading, so that read errors and syntax errors carry the same name.
    if (file.empty()) file = path;
    std::string problem;
    const std::optional<std::string> text = ReadTextFile(path, problem);
    if (!text) {
        errors.AddError(file, "", problem);
        return std::nullopt;
    }
    return ParseJson(*text, file, errors);
}

}  // namespace zorvik
