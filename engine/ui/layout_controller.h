#pragma once
// A component that sets rectangles: layout groups place their children, size fitters size their
// own object. The canvas update system runs them when their fingerprint (everything their result
// depends on) changes, never every frame.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zorvik {

class Component;

class LayoutController {
public:
    virtual ~LayoutController() = default;
    // The component that does the layout (switched off, it does none).
    virtual const Component& LayoutOwner() const = 0;
    // Sets what this controller owns along one axis (0 horizontal, 1 vertical). Widths are
    // settled before heights, since wrapped text needs its width to know its height.
    virtual void SetLayout(int axis) = 0;
    // Changes whenever a new SetLayout could give a different result.
    virtual std::size_t LayoutFingerprint() const = 0;
    // Fitters size their own object and run before groups place the children of that object.
    virtual bool ControlsSelf() const { return false; }
};

// Mixes values into a fingerprint.
class LayoutHash {
public:
    LayoutHash& Add(std::size_t value) {
        _hash ^= value + 0x9e3779b97f4a7c15ull + (_hash << 6) + (_hash >> 2);
        return *this;
    }
    LayoutHash& Add(float value) {
        unsigned int bits = 0;
        static_assert(sizeof bits == sizeof value);
        std::memcpy(&bits, &value, sizeof bits);
        return Add(std::size_t(bits));
    }
    LayoutHash& Add(const void* pointer) { return Add(reinterpret_cast<std::size_t>(pointer)); }
    LayoutHash& Add(bool value) { return Add(std::size_t(value ? 1 : 2)); }
    LayoutHash& Add(int value) { return Add(std::size_t(unsigned(value))); }
    std::size_t Value() const { return std::size_t(_hash); }

private:
    // 64 bits wherever size_t is smaller (WebAssembly), so the mixing stays the same.
    std::uint64_t _hash = 1469598103934665603ull;
};

}  // namespace zorvik
