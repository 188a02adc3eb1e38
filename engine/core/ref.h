#pragma once
// A reference that may outlive its target: it reads as null once the target has been destroyed.

#include <cassert>
#include <memory>
#include <type_traits>

#include "engine/core/object.h"

namespace zorvik {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target), _life(target ? target->Life() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _target(other.Get()), _life(other.Get() ? other.Get()->Life() : nullptr) {}

    // The target, or null once it has been destroyed.
    T* Get() const { return _life && *_life != LifeState::Dead ? _target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        assert(Get() && "dereferencing a destroyed or empty Ref");
        return Get();
    }
    T& operator*() const { return *operator->(); }
    void Reset() {
        _target = nullptr;
        _life.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* _target = nullptr;
    std::shared_ptr<const LifeState> _life;
};

}  // namespace zorvik
