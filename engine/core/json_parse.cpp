#include "engine/core/json_parse.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

namespace zorvik {

namespace {

using Json = nlohmann::json;

// Reads the text a byte at a time and remembers how far the parser has read, which is where the
// token it just handed over ends.
class CountingIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator(const char* at, const char** furthest) : _at(at), _furthest(furthest) {}
    reference operator*() const { return *_at; }
    CountingIterator& operator++() {
        *_furthest = ++_at;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const CountingIterator& a, const CountingIterator& b) {
        return a._at == b._at;
    }

private:
    const char* _at;
    const char** _furthest;
};

// Builds the document as the library's own builder does, keeping the member path and, for every
// open object, where each of its keys was written.
class DocumentBuilder {
public:
    DocumentBuilder(std::string_view text, const char** furthest)
        : _text(text), _furthest(furthest) {}

    bool null() { return Value(nullptr); }
    bool boolean(bool value) { return Value(value); }
    bool number_integer(Json::number_integer_t value) { return Value(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Value(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Value(value); }
    bool string(Json::string_t& value) { return Value(std::move(value)); }
    bool binary(Json::binary_t& value) { return Value(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(Json::string_t& name) {
        Frame& frame = _frames.back();
        const std::size_t at = KeyStart();
        const auto [earlier, fresh] = frame.keys.emplace(name, at);
        frame.key = name;
        if (fresh) return true;
        Fail(Path(), "appears twice in one object, at " +
                         JsonParse::Position(_text, earlier->second) + " and at " +
                         JsonParse::Position(_text, at) + "; keep one of them");
        return false;
    }

    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) {
        // The library counts the byte it stopped at from 1.
        const std::size_t at = position > 0 ? position - 1 : 0;
        if (error.id == 406) {
            // A number overflowing a double: the token is the number as written, ending at
            // `position`.
            const std::size_t start = position >= token.size() ? position - token.size() : 0;
            Fail(Path(), "holds the number " + Shortened(token) + " at " +
                             JsonParse::Position(_text, start) + ", too large to be read");
        } else {
            Fail("", "is not valid JSON at " + JsonParse::Position(_text, at));
        }
        return false;
    }

    bool Failed() const { return _failed; }
    const JsonParseError& Error() const { return _error; }
    Json TakeRoot() { return std::move(_root); }

private:
    struct Frame {
        Json* container;
        std::string key;
        std::map<std::string, std::size_t, std::less<>> keys;
    };

    // Where the slot for the next value is: the root, the next element or the current member.
    Json* Place(Json value) {
        if (_frames.empty()) {
            _root = std::move(value);
            return &_root;
        }
        Frame& frame = _frames.back();
        if (frame.container->is_array()) {
            frame.container->push_back(std::move(value));
            return &frame.container->back();
        }
        Json& member = (*frame.container)[frame.key];
        member = std::move(value);
        return &member;
    }
    bool Value(Json value) {
        Place(std::move(value));
        return true;
    }
    bool Open(Json empty) {
        if (int(_frames.size()) >= JsonParse::kMaxDepth) {
            Fail(Path(), "is nested more than " + std::to_string(JsonParse::kMaxDepth) +
                             " levels deep at " + JsonParse::Position(_text, Offset() - 1));
            return false;
        }
        Json* container = Place(std::move(empty));
        _frames.push_back({container, {}, {}});
        return true;
    }
    bool Close() {
        _frames.pop_back();
        return true;
    }

    std::size_t Offset() const { return std::size_t(*_furthest - _text.data()); }
    // The key's opening quote: the closing one was the last byte read.
    std::size_t KeyStart() const {
        std::size_t at = Offset();
        at = at >= 2 ? at - 2 : 0;
        while (at > 0) {
            if (_text[at] == '"') {
                std::size_t slashes = 0;
                while (slashes < at && _text[at - 1 - slashes] == '\\') ++slashes;
                if (slashes % 2 == 0) break;
            }
            --at;
        }
        return at;
    }
    // The path of the value being read: every open container, with the member or element the
    // reader is at in each.
    std::string Path() const {
        std::string path;
        for (std::size_t f = 0; f < _frames.size(); ++f) {
            const Frame& frame = _frames[f];
            if (frame.container->is_array()) {
                // Inside an element that is a container, or at the element still to come.
                const std::size_t size = frame.container->size();
                const bool inside = f + 1 < _frames.size();
                path += "[" + std::to_string(inside ? size - 1 : size) + "]";
            } else if (!frame.key.empty() || !frame.keys.empty()) {
                path += (path.empty() ? "" : ".") + frame.key;
            }
        }
        return path;
    }
    static std::string Shortened(const std::string& token) {
        return token.size() > 40 ? token.substr(0, 37) + "..." : token;
    }
    void Fail(std::string path, std::string message) {
        _failed = true;
        _error = {std::move(path), std::move(message)};
    }

    std::string_view _text;
    const char** _furthest;
    Json _root;
    std::vector<Frame> _frames;
    bool _failed = false;
    JsonParseError _error;
};

}  // namespace

std::string JsonParse::Position(std::string_view text, std::size_t byte) {
    byte = std::min(byte, text.size());
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < byte; ++i) {
        if (text[i] != '\n') continue;
        ++line;
        lineStart = i + 1;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(byte - lineStart + 1);
}

std::optional<nlohmann::json> JsonParse::Parse(std::string_view text, JsonParseError& error) {
    const char* furthest = text.data();
    DocumentBuilder builder(text, &furthest);
    const CountingIterator begin(text.data(), &furthest);
    const CountingIterator end(text.data() + text.size(), &furthest);
    const bool parsed = Json::sax_parse(begin, end, &builder);
    if (!parsed || builder.Failed()) {
        error = builder.Failed() ? builder.Error() : JsonParseError{"", "is not valid JSON"};
        return std::nullopt;
    }
    return builder.TakeRoot();
}

}  // namespace zorvik
