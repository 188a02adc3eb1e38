// Tweens of a transform's position, rotation and scale, with the transform as their target.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/random.h"
#include "engine/tween/tween.h"

namespace zorvik::tween {

namespace {

using zorvik::detail::TweenState;

// Selects the transform value a tween works on. The vector helpers serve the first three and the
// rotation helpers the last two; an unmatched value falls into a helper's last case without any
// error.
enum class Property : unsigned char {
    Position,
    LocalPosition,
    LocalScale,
    Rotation,
    LocalRotation
};

Vec3 ReadVector(const Transform& t, Property p) {
    switch (p) {
        case Property::Position:
            return t.Position();
        case Property::LocalPosition:
            return t.LocalPosition();
        default:
            return t.LocalScale();
    }
}

void WriteVector(Transform& t, Property p, const Vec3& v) {
    switch (p) {
        case Property::Position:
            t.SetPosition(v);
            break;
        case Property::LocalPosition:
            t.SetLocalPosition(v);
            break;
        default:
            t.SetLocalScale(v);
            break;
    }
}

Quat ReadRotation(const Transform& t, Property p) {
    return p == Property::Rotation ? t.Rotation() : t.LocalRotation();
}

void WriteRotation(Transform& t, Property p, const Quat& q) {
    if (p == Property::Rotation) {
        t.SetRotation(q);
    } else {
        t.SetLocalRotation(q);
    }
}

// Position or scale, all axes or one (a one-axis tween leaves the other axes to whoever else moves
// them).
class VectorTween final : public TweenState {
public:
    VectorTween(Transform& t, Property p, Vec3 end, int axis = -1)
        : _transform(&t), _property(p), _given(end), _axis(axis) {}

protected:
    // Fixes both ends of the travel from the value the transform has now. With `from` the roles
    // swap: the current value becomes the end, and `fromRelative` rather than `relative` decides
    // whether the given value is an offset.
    void Capture() override {
        const Vec3 current = ReadVector(*_transform, _property);
        Vec3 given = current + _given;  // what the end value stands for when relative
        Vec3 absolute = _given;
        // A single axis keeps the other two components at their current values. From (1, 2, 3)
        // with 5 given for x, the relative end is (6, 2, 3) and the absolute one (5, 2, 3).
        if (_axis >= 0) {
            given = current;
            given[_axis] += _given[_axis];
            absolute = current;
            absolute[_axis] = _given[_axis];
        }
        if (from) {
            _start = fromRelative ? given : absolute;
            _end = current;
        } else {
            _start = current;
            _end = relative ? given : absolute;
        }
    }

    // Each increment shifts the travel by one whole change: from 0 to 10 with 2 increments and
    // `eased` at 0.5, the base is 20 and the value 25. `eased` isn't clamped, which lets an
    // overshooting ease pass the end.
    void Apply(float eased, float, int increments) override {
        const Vec3 change = _end - _start;
        const Vec3 base = _start + change * float(increments);
        const Vec3 value = base + change * eased;
        if (_axis < 0) {
            WriteVector(*_transform, _property, value);
            return;
        }
        // Read afresh on every call, since something else may have moved the other axes in the
        // meantime; writing back the captured components would undo that.
        Vec3 current = ReadVector(*_transform, _property);
        current[_axis] = value[_axis];
        WriteVector(*_transform, _property, current);
    }

private:
    // Not owned. Make() also sets this transform as the tween's target, which is what ends the
    // tween when the transform is destroyed.
    Transform* _transform;
    Property _property;
    Vec3 _given;
    int _axis;
    Vec3 _start{0};
    Vec3 _end{0};
};

// Travel to a point with `jumps` hops of height `power` over the straight line.
class JumpTween final : public TweenState {
public:
    JumpTween(Transform& t, Property p, Vec3 end, float power, int jumps)
        : _transform(&t), _property(p), _given(end), _power(power), _jumps(jumps < 1 ? 1 : jumps) {}

protected:
    void Capture() override {
        const Vec3 current = ReadVector(*_transform, _property);
        const Vec3 given = relative || fromRelative ? current + _given : _given;
        _start = from ? given : current;
        _end = from ? current : given;
    }

    void Apply(float eased, float linear, int increments) override {
        const Vec3 change = _end - _start;
        Vec3 value = _start + change * (float(increments) + eased);
        // The hops follow the clock, not the ease, so each stays a symmetric arc.
        const float hops = linear * float(_jumps);
        // `within` runs from 0 to 1 inside each hop, and 4 * w * (1 - w) is a parabola that is 0
        // at both ends and 1 in the middle. With 2 jumps and `linear` at 0.25, `hops` is 0.5, so y
        // gains the full `_power`.
        const float within = hops - std::floor(hops);
        const bool landed = linear >= 1.0f;
        value.y += landed ? 0.0f : _power * 4.0f * within * (1.0f - within);
        WriteVector(*_transform, _property, value);
    }

private:
    Transform* _transform;
    Property _property;
    Vec3 _given;
    float _power;
    int _jumps;
    Vec3 _start{0};
    Vec3 _end{0};
};

// Turns a transform either by blending two orientations or, for Beyond360 with Euler angles, by
// interpolating the angles as plain numbers. Capture and Apply must test the same condition,
// because each path has its own pair of start and end fields.
class RotateTween final : public TweenState {
public:
    RotateTween(Transform& t, Property p, Vec3 euler, RotateMode mode)
        : _transform(&t), _property(p), _givenEuler(euler), _mode(mode) {}
    RotateTween(Transform& t, Property p, Quat end)
        : _transform(&t), _property(p), _givenQuat(end), _byQuat(true) {}

protected:
    void Capture() override {
        const Quat current = ReadRotation(*_transform, _property);
        const Vec3 currentEuler = ToEuler(current);
        // The angles stay unconverted here, because an orientation can't tell 720 degrees from 0
        // and the whole turns would be lost.
        if (_mode == RotateMode::Beyond360 && !_byQuat) {
            const bool rel = from ? fromRelative : relative;
            const Vec3 given = rel ? currentEuler + _givenEuler : _givenEuler;
            _startEuler = from ? given : currentEuler;
            _endEuler = from ? currentEuler : given;
            return;
        }
        Quat given;
        if (_byQuat) {
            // A relative quaternion is multiplied on the right, so it turns about the object's own
            // current axes. Relative Euler angles are instead added component by component.
            given = (from ? fromRelative : relative) ? current * _givenQuat : _givenQuat;
        } else {
            given =
                Euler((from ? fromRelative : relative) ? currentEuler + _givenEuler : _givenEuler);
        }
        _start = from ? given : current;
        _end = from ? current : given;
    }

    void Apply(float eased, float, int increments) override {
        if (_mode == RotateMode::Beyond360 && !_byQuat) {
            const Vec3 change = _endEuler - _startEuler;
            const Vec3 angles = _startEuler + change * (float(increments) + eased);
            WriteRotation(*_transform, _property, Euler(angles));
            return;
        }
        Quat start = _start;
        if (increments > 0) {
            // Each pass adds the same turn again.
            const Quat turn = _end * glm::inverse(_start);
            const float angle = glm::angle(turn);
            // A turn of almost nothing has no dependable axis, so the start is kept. Otherwise a
            // 90 degree turn with 2 increments moves the start on by 180, and the end lies 90
            // beyond that.
            if (angle > 1e-6f)
                start = glm::angleAxis(angle * float(increments), glm::axis(turn)) * _start;
        }
        const Quat end = _end * glm::inverse(_start) * start;
        WriteRotation(*_transform, _property, glm::normalize(glm::slerp(start, end, eased)));
    }

private:
    Transform* _transform;
    Property _property;
    Vec3 _givenEuler{0};
    Quat _givenQuat{1, 0, 0, 0};
    RotateMode _mode = RotateMode::Fast;
    bool _byQuat = false;
    Quat _start{1, 0, 0, 0};
    Quat _end{1, 0, 0, 0};
    Vec3 _startEuler{0};
    Vec3 _endEuler{0};
};

// Swings around the start value through a zig-zag of points, ending back on the start.
class ShakeTween final : public TweenState {
public:
    ShakeTween(Transform& t, Property p, Vec3 strength, int vibrato, float randomness, bool fade)
        : _transform(&t),
          _property(p),
          _strength(strength),
          _vibrato(vibrato < 1 ? 1 : vibrato),
          _randomness(glm::clamp(randomness, 0.0f, 180.0f)),
          _fadeOut(fade) {
        ease = Ease::Linear;
    }

protected:
    // Needs `duration` to be set already, since BuildPoints sizes the zig-zag from it. All the
    // random draws happen here, so Apply only interpolates between stored points.
    void Capture() override {
        if (IsRotation()) {
            _startRotation = ReadRotation(*_transform, _property);
        } else {
            _startVector = ReadVector(*_transform, _property);
        }
        BuildPoints();
        if (IsRotation()) {
            // The turned orientations once, so that a frame blends two of them without
            // trigonometry.
            _turns.clear();
            for (const Vec3& point : _points) _turns.push_back(_startRotation * Euler(point));
        }
    }

    // The increments are ignored, so a later pass doesn't drift away from the captured start.
    void Apply(float eased, float, int) override {
        // Segment needs 0 to 1: a negative position can't be converted to an unsigned index, and
        // one above 1 would carry the shake beyond its resting point.
        const float t = glm::clamp(eased, 0.0f, 1.0f);
        if (IsRotation()) {
            WriteRotation(*_transform, _property, TurnAt(t));
        } else {
            WriteVector(*_transform, _property, _startVector + OffsetAt(t));
        }
    }

private:
    bool IsRotation() const {
        return _property == Property::Rotation || _property == Property::LocalRotation;
    }

    // Keeps a direction on the axes that have a strength at all.
    Vec3 Masked(Vec3 direction) const {
        for (int axis = 0; axis < 3; ++axis)
            if (_strength[axis] == 0.0f) direction[axis] = 0.0f;
        return direction;
    }

    // Picks a unit vector within the axes that have strength. Masking can leave a random point too
    // short to normalise well, hence the retries; after 16 failures it takes the first axis with
    // strength, or zero when there is none.
    Vec3 RandomDirection() const {
        for (int attempt = 0; attempt < 16; ++attempt) {
            const Vec3 d = Masked(Random::InsideUnitSphere());
            const float length = glm::length(d);
            if (length > 1e-3f) return d / length;
        }
        for (int axis = 0; axis < 3; ++axis)
            if (_strength[axis] != 0.0f) return Vec3(axis == 0, axis == 1, axis == 2);
        return Vec3(0);
    }

    // Roughly back the way the last swing came, turned by up to `randomness` degrees.
    Vec3 NextDirection(const Vec3& previous) const {
        const Vec3 back = -previous;
        // The turn is about an axis perpendicular to `back`. With strength on one axis only, the
        // cross product vanishes and the swings just alternate between plus and minus. The
        // direction is drawn before the angle; swapping the draws would give a seeded run
        // different swings.
        const Vec3 axis = glm::cross(back, RandomDirection());
        const float angle = Random::Range(-_randomness, _randomness);
        Vec3 turned = back;
        if (glm::length(axis) > 1e-4f) turned = AngleAxis(angle, glm::normalize(axis)) * back;
        turned = Masked(turned);
        const float length = glm::length(turned);
        // With no strength on any axis the vector is zero, and returning `back` avoids dividing by
        // that length.
        return length > 1e-4f ? turned / length : back;
    }

    // Lays out the offsets, leaving the first and last at zero so that the shake starts and ends
    // on the captured value. The minimum of 2 swings guarantees a point in between. At vibrato 10
    // for 0.15 s, 1.5 rounds to 2 swings and so 3 points.
    void BuildPoints() {
        const int swings = std::max(2, int(std::lround(float(_vibrato) * duration)));
        _points.assign(std::size_t(swings) + 1, Vec3(0));
        Vec3 direction = RandomDirection();
        for (int i = 1; i < swings; ++i) {
            // With 5 swings, the inner points get 0.8, 0.6, 0.4 and 0.2 of the strength.
            const float fade = _fadeOut ? float(swings - i) / float(swings) : 1.0f;
            _points[std::size_t(i)] = direction * _strength * fade;
            direction = NextDirection(direction);
        }
    }

    // The segment of the zig-zag that time t falls in, and how far along it.
    std::size_t Segment(float t, float& within) const {
        const float at = t * float(_points.size() - 1);
        // The cap keeps t = 1 on the last segment, so that index + 1 stays valid: with 5 points, t
        // = 0.6 gives segment 2 and 0.4, and t = 1 gives segment 3 and 1. The subtraction needs at
        // least two points, which both callers check.
        const std::size_t index = std::min(std::size_t(at), _points.size() - 2);
        within = at - float(index);
        return index;
    }

    Vec3 OffsetAt(float t) const {
        if (_points.size() < 2) return Vec3(0);
        float within = 0;
        const std::size_t i = Segment(t, within);
        return _points[i] + (_points[i + 1] - _points[i]) * within;
    }

    Quat TurnAt(float t) const {
        if (_turns.size() < 2) return _startRotation;
        float within = 0;
        const std::size_t i = Segment(t, within);
        const Quat& next = _turns[i + 1];
        if (within >= 1.0f) return next;  // lands exactly back on the start at the end
        Quat current = _turns[i];
        // q and -q are the same orientation, so flipping one makes the blend take the shorter way
        // round.
        if (glm::dot(current, next) < 0.0f) current = -current;
        return glm::normalize(current * (1.0f - within) + next * within);
    }

    Transform* _transform;
    Property _property;
    Vec3 _strength;
    int _vibrato;
    float _randomness;
    bool _fadeOut;
    Quat _startRotation{1, 0, 0, 0};
    Vec3 _startVector{0};
    std::vector<Vec3> _points;
    // Holds one orientation per point, filled for rotation shakes only.
    std::vector<Quat> _turns;
};

// Builds the state, fills in the duration and target that the constructors don't take, and
// schedules it in the scene the transform belongs to, which needn't be the current one.
template <class State, class... Args>
Tween Make(Transform& transform, float duration, Args&&... args) {
    auto state = std::make_shared<State>(transform, std::forward<Args>(args)...);
    state->duration = duration;
    state->target = TweenTarget(transform);
    return detail::Schedule(std::move(state), &transform.gameObject.scene);
}

Vec3 Axis(int axis, float value) {
    Vec3 v(0);
    v[axis] = value;
    return v;
}

}  // namespace

Tween Move(Transform& t, const Vec3& end, float d) {
    return Make<VectorTween>(t, d, Property::Position, end);
}
// The final 0 names the axis to write; without it the zeros in the other components would become
// targets too.
Tween MoveX(Transform& t, float end, float d) {
    return Make<VectorTween>(t, d, Property::Position, Axis(0, end), 0);
}
Tween MoveY(Transform& t, float end, float d) {
    return Make<VectorTween>(t, d, Property::Position, Axis(1, end), 1);
}
Tween MoveZ(Transform& t, float end, float d) {
    return Make<VectorTween>(t, d, Property::Position, Axis(2, end), 2);
}
Tween LocalMove(Transform& t, const Vec3& end, float d) {
    return Make<VectorTween>(t, d, Property::LocalPosition, end);
}
Tween LocalMoveX(Transform& t, float end, float d) {
    return Make<VectorTween>(t, d, Property::LocalPosition, Axis(0, end), 0);
}
Tween LocalMoveY(Transform& t, float end, float d) {
    return Make<VectorTween>(t, d, Property::LocalPosition, Axis(1, end), 1);
}
Tween LocalMoveZ(Transform& t, float end, float d) {
    return Make<VectorTween>(t, d, Property::LocalPosition, Axis(2, end), 2);
}

Tween Jump(Transform& t, const Vec3& end, float power, int jumps, float d) {
    return Make<JumpTween>(t, d, Property::Position, end, power, jumps);
}
// The hops rise along the y axis of the parent's space, whereas those of Jump rise along the
// world's.
Tween LocalJump(Transform& t, const Vec3& end, float power, int jumps, float d) {
    return Make<JumpTween>(t, d, Property::LocalPosition, end, power, jumps);
}

Tween Rotate(Transform& t, const Vec3& euler, float d, RotateMode mode) {
    return Make<RotateTween>(t, d, Property::Rotation, euler, mode);
}
// There is no mode here, because an orientation holds no count of turns.
Tween Rotate(Transform& t, const Quat& end, float d) {
    return Make<RotateTween>(t, d, Property::Rotation, end);
}
Tween LocalRotate(Transform& t, const Vec3& euler, float d, RotateMode mode) {
    return Make<RotateTween>(t, d, Property::LocalRotation, euler, mode);
}
Tween LocalRotate(Transform& t, const Quat& end, float d) {
    return Make<RotateTween>(t, d, Property::LocalRotation, end);
}

Tween Scale(Transform& t, float end, float d) {
    return Make<VectorTween>(t, d, Property::LocalScale, Vec3(end));
}
Tween Scale(Transform& t, const Vec3& end, float d) {
    return Make<VectorTween>(t, d, Property::LocalScale, end);
}

Tween ShakePosition(Transform& t, float d, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    return ShakePosition(t, d, Vec3(strength), vibrato, randomness, fadeOut);
}
// Works on the local position, so a parent that moves during the shake still carries the object
// along.
Tween ShakePosition(Transform& t, float d, const Vec3& strength, int vibrato, float randomness,
                    bool fadeOut) {
    return Make<ShakeTween>(t, d, Property::LocalPosition, strength, vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Transform& t, float d, float strength, int vibrato, float randomness,
                    bool fadeOut) {
    return ShakeRotation(t, d, Vec3(strength), vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Transform& t, float d, const Vec3& strength, int vibrato, float randomness,
                    bool fadeOut) {
    return Make<ShakeTween>(t, d, Property::LocalRotation, strength, vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform& t, float d, float strength, int vibrato, float randomness,
                 bool fadeOut) {
    return ShakeScale(t, d, Vec3(strength), vibrato, randomness, fadeOut);
}
// The offsets are added to the starting scale, not multiplied with it: strength 0.5 on a scale of
// 2 stays between 1.5 and 2.5.
Tween ShakeScale(Transform& t, float d, const Vec3& strength, int vibrato, float randomness,
                 bool fadeOut) {
    return Make<ShakeTween>(t, d, Property::LocalScale, strength, vibrato, randomness, fadeOut);
}

}  // namespace zorvik::tween
