#pragma once
// Base of everything the scene owns: game objects, components (and, through its game object, every
// transform). It carries the shared life state that Ref<T> and events consult, so that a reference or
// a handler never reaches an object whose memory is gone.

#include <memory>

namespace zorvik {

enum class LifeState : unsigned char { Alive, Destroying, Dead };

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // False once Destroy was called on it (it still exists until the end of the frame).
    bool IsAlive() const { return *_life == LifeState::Alive; }
    // True between Destroy and the end of the frame.
    bool IsDestroying() const { return *_life == LifeState::Destroying; }
    const std::shared_ptr<LifeState>& Life() const { return _life; }

protected:
    Object();
    // Shares the life of another object (a transform lives exactly as long as its game object).
    explicit Object(std::shared_ptr<LifeState> shared) : _life(std::move(shared)) {}
    void SetLifeState(LifeState state) { *_life = state; }

private:
    std::shared_ptr<LifeState> _life;
};

}  // namespace zorvik
