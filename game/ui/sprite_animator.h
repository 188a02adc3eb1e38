#pragma once
// Plays frame-by-frame sprite animations on a UI image. Bad requests (no animation, an unknown
// name, a frame out of range) are written to the error log and otherwise ignored.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/ui/sprite_animation.h"

namespace zorvik {

class SpriteAnimator : public Component {
public:
    // Authored: whether the default animation plays whenever the animator is enabled, the
    // animations, and the image whose sprite is replaced.
    void SetPlayAutomatically(bool play) { _playAutomatically = play; }
    void SetSpriteAnimationObject(std::shared_ptr<const SpriteAnimationObject> animations) {
        _spriteAnimationObject = std::move(animations);
    }
    void SetSpriteRenderer(Image* image) { _spriteRenderer = image; }

    // Plays from `startFrame`; the animator, or null when there is nothing valid to play.
    SpriteAnimator* Play(const SpriteAnimation* spriteAnimation, int startFrame = 0);
    SpriteAnimator* Play(const std::string& name, int startFrame = 0);
    // Like Play, unless an animation of the same name is already playing: then nothing changes
    // and the result is null.
    SpriteAnimator* PlayIfNotPlaying(const SpriteAnimation* spriteAnimation, int startFrame = 0);
    SpriteAnimator* PlayIfNotPlaying(const std::string& name, int startFrame = 0);
    // Switches to another animation from its start, keeping the paused state.
    void ChangeAnimation(const SpriteAnimation* spriteAnimation);
    void Pause() { _paused = true; }
    void Resume() { _paused = false; }
    // Run once when the animation reaches its completion point; follows a Play call.
    SpriteAnimator* OnComplete(std::function<void()> onAnimationComplete);

    bool HasAnimation(const std::string& name) const;
    const SpriteAnimation* GetAnimationByName(const std::string& name) const;
    const SpriteAnimation* DefaultAnimation() const;
    const SpriteAnimation* CurrentAnimation() const {
        return _currentAnimation ? &*_currentAnimation : nullptr;
    }
    int GetCurrentFrame() const;
    void SetCurrentFrame(int frame);
    bool IsPaused() const { return _paused; }
    float AnimationTime() const { return _animationTime; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    bool _playAutomatically = true;
    std::shared_ptr<const SpriteAnimationObject> _spriteAnimationObject;
    Ref<Image> _spriteRenderer;
    std::optional<SpriteAnimation> _currentAnimation;
    float _animationTime = 0;
    bool _paused = false;
    std::function<void()> _onAnimationComplete;
};

}  // namespace zorvik
