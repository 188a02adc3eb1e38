#pragma once
// Everything a graphic's geometry is made from, written out as bytes: the same bytes make the
// same mesh, so a graphic whose inputs read the same as last time keeps the quads it made then.
// Fields go in one by one (a struct's padding would never compare equal).

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/math.h"

namespace zorvik {

class UiMeshInputs {
public:
    void Clear() { _bytes.clear(); }

    template <class T>
    void Add(const T& value) {
        static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>,
                      "add the fields of a struct one by one");
        Append(&value, sizeof value);
    }
    void Add(const Vec2& v) { Add(v.x), Add(v.y); }
    void Add(const Vec4& v) { Add(v.x), Add(v.y), Add(v.z), Add(v.w); }
    void Add(const Rgba& c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
    void Add(std::string_view text) {
        Add(text.size());
        Append(text.data(), text.size());
    }

    friend bool operator==(const UiMeshInputs&, const UiMeshInputs&) = default;
    void Swap(UiMeshInputs& other) { _bytes.swap(other._bytes); }

private:
    void Append(const void* data, std::size_t size) {
        const std::size_t at = _bytes.size();
        _bytes.resize(at + size);
        if (size) std::memcpy(_bytes.data() + at, data, size);
    }

    std::vector<std::uint8_t> _bytes;
};

}  // namespace zorvik
