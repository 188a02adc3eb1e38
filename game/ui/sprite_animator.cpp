/*
 * Turns elapsed time into a frame index and writes that frame's sprite to the image in LateUpdate.
 * The position is one float measured in frames, not seconds, and the frame to show is worked out
 * from it on request. The Play overloads end in the pointer version, which checks the animation
 * and keeps a copy, so the later steps can count on a positive rate and at least one frame.
 * Starting or changing an animation drops the completion callback, so OnComplete has to be called
 * afterwards.
 */
#include "game/ui/sprite_animator.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace zorvik {

namespace {

constexpr const char* kInvalidAnimation = "An null or invalid SpriteAnimation object was passed.";

std::string NotFound(const std::string& name) {
    return "Animation with name '" + name + "' not found";
}

}  // namespace

void SpriteAnimator::OnEnable() {
    if (!_playAutomatically) return;
    if (const SpriteAnimation* first = DefaultAnimation()) {
        Play(first, 0);
    } else {
        Log::Error("PlayAutomatically is set to TRUE but no default animations were found.");
    }
}

SpriteAnimator* SpriteAnimator::Play(const SpriteAnimation* spriteAnimation, int startFrame) {
    if (!spriteAnimation || !spriteAnimation->IsValid()) {
        Log::Error(kInvalidAnimation);
        return nullptr;
    }
    _paused = false;
    // Zeroed before SetCurrentFrame, which leaves the time alone when it rejects an index: a bad
    // `startFrame` logs an error and playback begins at frame 0.
    _animationTime = 0;
    _onAnimationComplete = nullptr;
    // The frame list is copied but its sprites are only pointed to, so they must outlive the
    // playback. The copy has to come before SetCurrentFrame, which checks the index against the
    // current animation.
    _currentAnimation = *spriteAnimation;
    SetCurrentFrame(startFrame);
    return this;
}

SpriteAnimator* SpriteAnimator::Play(const std::string& name, int startFrame) {
    // Checked first because GetAnimationByName logs a miss itself, and the null it returns would
    // make Play log another error.
    if (!HasAnimation(name)) {
        Log::Error(NotFound(name));
        return nullptr;
    }
    return Play(GetAnimationByName(name), startFrame);
}

SpriteAnimator* SpriteAnimator::PlayIfNotPlaying(const SpriteAnimation* spriteAnimation,
                                                 int startFrame) {
    if (!spriteAnimation || !spriteAnimation->IsValid()) {
        Log::Error(kInvalidAnimation);
        return nullptr;
    }
    // Only names are compared, so a paused animation, or a play-once one resting on its last
    // frame, still counts as playing.
    if (_currentAnimation && _currentAnimation->Name == spriteAnimation->Name) return nullptr;
    return Play(spriteAnimation, startFrame);
}

SpriteAnimator* SpriteAnimator::PlayIfNotPlaying(const std::string& name, int startFrame) {
    if (!HasAnimation(name)) {
        Log::Error(NotFound(name));
        return nullptr;
    }
    PlayIfNotPlaying(GetAnimationByName(name), startFrame);
    return this;
}

void SpriteAnimator::ChangeAnimation(const SpriteAnimation* spriteAnimation) {
    _animationTime = 0;
    _onAnimationComplete = nullptr;
    // An animation without a rate or frames cannot be stepped: it leaves nothing playing.
    if (spriteAnimation && spriteAnimation->IsValid()) {
        _currentAnimation = *spriteAnimation;
    } else {
        // With no animation LateUpdate returns early, so the image keeps the last sprite it was
        // given.
        _currentAnimation.reset();
    }
}

SpriteAnimator* SpriteAnimator::OnComplete(std::function<void()> onAnimationComplete) {
    _onAnimationComplete = std::move(onAnimationComplete);
    return this;
}

bool SpriteAnimator::HasAnimation(const std::string& name) const {
    if (!_spriteAnimationObject) return false;
    const auto& all = _spriteAnimationObject->SpriteAnimations;
    return std::any_of(all.begin(), all.end(), [&](const auto& a) { return a.Name == name; });
}

const SpriteAnimation* SpriteAnimator::GetAnimationByName(const std::string& name) const {
    // With duplicate names the first in the list wins. The result points into the shared list, so
    // it is good only while that list lives.
    if (_spriteAnimationObject)
        for (const SpriteAnimation& animation : _spriteAnimationObject->SpriteAnimations)
            if (animation.Name == name) return &animation;
    Log::Error("Can't find animation named " + name);
    return nullptr;
}

const SpriteAnimation* SpriteAnimator::DefaultAnimation() const {
    if (!_spriteAnimationObject || _spriteAnimationObject->SpriteAnimations.empty()) return nullptr;
    return &_spriteAnimationObject->SpriteAnimations.front();
}

int SpriteAnimator::GetCurrentFrame() const {
    if (!_currentAnimation) return 0;
    const int count = int(_currentAnimation->Frames.size());
    const int whole = int(_animationTime);
    // With 5 frames and a time of 13.7, `whole` is 13: looping gives 13 % 5 = 3, while play-once
    // stays on the last frame, 4.
    switch (_currentAnimation->SpriteAnimationType) {
        case SpriteAnimationType::Looping:
            return whole % count;
        case SpriteAnimationType::PlayOnce:
            return std::min(whole, count - 1);
    }
    return 0;
}

void SpriteAnimator::SetCurrentFrame(int frame) {
    const int count = _currentAnimation ? int(_currentAnimation->Frames.size()) : 0;
    if (frame < 0 || frame >= count) {
        Log::Error(Log::Join("Invalid frame index ", frame, " for animation '",
                             _currentAnimation ? _currentAnimation->Name : "", "' with ", count,
                             " frames"));
        return;
    }
    _animationTime = float(frame);
}

void SpriteAnimator::LateUpdate() {
    Image* image = _spriteRenderer.Get();
    if (_paused || !image || !_currentAnimation) return;
    const SpriteAnimation& animation = *_currentAnimation;
    const float count = float(animation.Frames.size());
    // Rate times seconds gives frames: at 10 per second, a tick of 0.05 s adds half a frame. The
    // sum runs on past the frame count, because GetCurrentFrame does the wrapping or clamping.
    _animationTime += float(animation.FPS) * Time::DeltaTime();
    // The completion point counts frames against ten times the frame count over the rate: one
    // pass at 10 frames per second, half a pass at 20, two passes at 5.
    if (_animationTime >= (1.0f / float(animation.FPS)) * count * 10.0f && _onAnimationComplete) {
        // Moved out and cleared before the call, so it runs once, and a callback that starts
        // another animation with its own OnComplete does not have that one wiped afterwards.
        auto done = std::move(_onAnimationComplete);
        _onAnimationComplete = nullptr;
        done();
    }
    if (!_currentAnimation) return;  // the callback may have changed what plays
    image->sprite = _currentAnimation->Frames[std::size_t(GetCurrentFrame())];
}

}  // namespace zorvik
