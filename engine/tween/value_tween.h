#pragma once
// Typed value tweens: a getter and a setter (or fixed ends and an update callback) over any value
// type with TweenValue arithmetic. The shortcuts of other modules (anchored positions, volumes,
// colours) are built on these through tween::To.

#include <cmath>
#include <functional>
#include <utility>

#include "engine/math/math.h"
#include "engine/tween/tween_state.h"

namespace zorvik {

// Arithmetic a value type needs to be tweened. Vector-like types (Vec2, Vec3, Vec4) work as they
// are; other types specialise it.
template <class T>
struct TweenValue {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Add(const T& a, const T& b) { return a + b; }
    static T Sub(const T& a, const T& b) { return a - b; }
    static T Scale(const T& a, int k) { return a * float(k); }
};

// Integers land on the nearest whole value.
template <>
struct TweenValue<int> {
    static int Lerp(int a, int b, float t) {
        return int(std::lround(double(a) + (double(b) - double(a)) * double(t)));
    }
    static int Add(int a, int b) { return a + b; }
    static int Sub(int a, int b) { return a - b; }
    static int Scale(int a, int k) { return a * k; }
};

template <>
struct TweenValue<Rgba> {
    static Rgba Lerp(const Rgba& a, const Rgba& b, float t) { return zorvik::Lerp(a, b, t); }
    static Rgba Add(const Rgba& a, const Rgba& b) {
        return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
    }
    static Rgba Sub(const Rgba& a, const Rgba& b) {
        return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
    }
    static Rgba Scale(const Rgba& a, int k) {
        const float f = float(k);
        return {a.r * f, a.g * f, a.b * f, a.a * f};
    }
};

namespace detail {

template <class T>
class ValueTween final : public TweenState {
    using Traits = TweenValue<T>;

public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    // Reads its start from `get` when it starts; runs to `end`.
    ValueTween(Getter get, Setter set, T end)
        : _get(std::move(get)), _set(std::move(set)), _given(end), _start(end), _end(end) {}
    // Fixed ends; `set` receives every value.
    ValueTween(T start, T end, Setter set)
        : _set(std::move(set)), _given(end), _start(start), _end(end), _fixed(true) {}

    void Release() override {
        TweenState::Release();
        _get = nullptr;
        _set = nullptr;
    }

protected:
    void Capture() override {
        if (_fixed) {
            if (from) std::swap(_start, _end);
            return;
        }
        const T current = _get ? _get() : _given;
        if (from) {
            _start = fromRelative ? Traits::Add(current, _given) : _given;
            _end = current;
        } else {
            _start = current;
            _end = relative ? Traits::Add(current, _given) : _given;
        }
    }

    void Apply(float eased, float, int increments) override {
        if (!_set) return;
        if (increments == 0) {
            _set(Traits::Lerp(_start, _end, eased));
            return;
        }
        const T offset = Traits::Scale(Traits::Sub(_end, _start), increments);
        _set(Traits::Lerp(Traits::Add(_start, offset), Traits::Add(_end, offset), eased));
    }

private:
    Getter _get;
    Setter _set;
    T _given;
    T _start;
    T _end;
    bool _fixed = false;
};

}  // namespace detail
}  // namespace zorvik
