// Frame-by-frame sprite animation: which frame shows as time passes for looping and one-shot
// animations, the completion point, and the messages for bad requests.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/core.h"
#include "engine/ui/image.h"
#include "game/ui/sprite_animator.h"

namespace zorvik {
namespace {

// Runs a SpriteAnimator in a real scene and checks the sprite it puts on an Image, its frame
// index, its returned pointers and the logged messages. The fixture's Build wires one object to a
// set of animations and starts the scene; Run then moves time on in small steps, and Shown reads
// the name of the sprite on display. Animations hold pointers into this array, and the digit in
// each sprite's name is its index, so a name can be checked against a frame number.
const Sprite kFrames[4] = {{"f0"}, {"f1"}, {"f2"}, {"f3"}};

SpriteAnimation Animation(std::string name, int fps, SpriteAnimationType type, int frames = 4) {
    SpriteAnimation animation;
    animation.Name = std::move(name);
    animation.FPS = fps;
    // At most 4 frames, the size of kFrames; 0 leaves the list empty.
    for (int i = 0; i < frames; ++i) animation.Frames.push_back(&kFrames[i]);
    animation.SpriteAnimationType = type;
    return animation;
}

class SpriteAnimatorTest : public testing::Test {
protected:
    // The image, the animations and the play flag go in before scene.Start, because tests expect
    // the default to be playing as soon as this returns.
    void Build(bool playAutomatically = true, bool withAnimations = true) {
        auto animations = std::make_shared<SpriteAnimationObject>();
        if (withAnimations) {
            // First in the list, and the one that automatic play picks.
            animations->SpriteAnimations.push_back(
                Animation("idle", 10, SpriteAnimationType::Looping));
            animations->SpriteAnimations.push_back(
                Animation("pop", 10, SpriteAnimationType::PlayOnce));
            animations->SpriteAnimations.push_back(
                Animation("fast", 20, SpriteAnimationType::Looping));
            animations->SpriteAnimations.push_back(
                Animation("slow", 5, SpriteAnimationType::Looping));
        }
        GameObject& object = scene.CreateGameObject("Animated");
        image = &object.AddComponent<Image>();
        animator = &object.AddComponent<SpriteAnimator>();
        animator->SetSpriteRenderer(image);
        animator->SetSpriteAnimationObject(animations);
        animator->SetPlayAutomatically(playAutomatically);
        scene.Start();
    }
    void Run(float seconds) { scene.Advance(seconds, 0.01f); }
    // Needs a sprite on the image; a test that may have none checks image->sprite itself.
    const std::string& Shown() const { return image->sprite->name; }

    Scene scene;
    Image* image = nullptr;
    SpriteAnimator* animator = nullptr;
    // Exists before Build runs, so messages logged while the scene starts are caught too.
    LogCapture log;
};

TEST_F(SpriteAnimatorTest, DefaultPlaysWhenEnabledAndLoopsRoundItsFrames) {
    Build();
    ASSERT_NE(animator->CurrentAnimation(), nullptr);
    EXPECT_EQ(animator->CurrentAnimation()->Name, "idle");
    // 10 frames a second: frame k from 0.1 k, wrapping after 0.4 s.
    const std::pair<float, const char*> readings[] = {
        {0.05f, "f0"}, {0.1f, "f1"}, {0.1f, "f2"}, {0.1f, "f3"}, {0.1f, "f0"}, {0.25f, "f2"},
    };
    for (const auto& [step, frame] : readings) {
        // Steps add up: the first five readings fall at 0.05, 0.15, 0.25, 0.35 and 0.45 s,
        // mid-frame, where rounding in the summed steps can't change the answer.
        Run(step);
        EXPECT_EQ(Shown(), frame);
        EXPECT_EQ(animator->GetCurrentFrame(), frame[1] - '0');
    }
}

TEST_F(SpriteAnimatorTest, PlayOnceHoldsItsLastFrameForever) {
    Build();
    animator->Play("pop");
    Run(0.35f);
    EXPECT_EQ(Shown(), "f3");
    Run(10.0f);
    EXPECT_EQ(Shown(), "f3");
    EXPECT_EQ(animator->GetCurrentFrame(), 3);
}

TEST_F(SpriteAnimatorTest, CompletionPointDependsOnTheRate) {
    Build(false);
    // The callback comes at 10 x frames / FPS frames of animation time, i.e. 40 / FPS^2 seconds:
    // one pass at 10 per second, half a pass at 20, two passes at 5.
    const std::pair<const char*, float> cases[] = {{"idle", 0.4f}, {"fast", 0.1f}, {"slow", 1.6f}};
    for (const auto& [name, at] : cases) {
        SCOPED_TRACE(name);
        int calls = 0;
        ASSERT_EQ(animator->Play(name)->OnComplete([&] { ++calls; }), animator);
        // Stops 0.02 s short of the point, and the next run ends 0.02 s past it: for "fast", 0.08
        // s and then 0.12 s.
        Run(at - 0.02f);
        EXPECT_EQ(calls, 0);
        Run(0.04f);
        EXPECT_EQ(calls, 1);
        // Long enough for a repeating callback to show: "idle" reaches 1.22 s, past 0.8 and 1.2.
        Run(at * 2);
        EXPECT_EQ(calls, 1);  // once only
    }
}

TEST_F(SpriteAnimatorTest, StartFrameOutOfRangeIsLoggedAndPlaysFromTheFirst) {
    Build(false);
    // Valid indexes are 0 to 3. Play still starts the animation and answers the animator.
    EXPECT_EQ(animator->Play("idle", 4), animator);
    EXPECT_TRUE(log.Contains("Invalid frame index 4 for animation 'idle' with 4 frames"));
    EXPECT_EQ(animator->GetCurrentFrame(), 0);
    animator->Play("idle", 2);
    // Far shorter than the 0.1 s a frame lasts, so the start frame is drawn but not passed.
    Run(0.005f);
    EXPECT_EQ(Shown(), "f2");
    // Unlike Play, a bad index here keeps the current frame instead of going to 0.
    animator->SetCurrentFrame(-1);
    EXPECT_TRUE(log.Contains("Invalid frame index -1"));
    EXPECT_EQ(animator->GetCurrentFrame(), 2);
}

TEST_F(SpriteAnimatorTest, PlayIfNotPlayingLeavesTheSameAnimationRunning) {
    Build();
    Run(0.25f);
    EXPECT_EQ(animator->PlayIfNotPlaying("idle"), animator);  // the by-name form answers itself
    // The pointer form answers null when that animation already runs, so a caller chaining on the
    // result must allow for it.
    EXPECT_EQ(animator->PlayIfNotPlaying(animator->GetAnimationByName("idle")), nullptr);
    EXPECT_EQ(animator->GetCurrentFrame(), 2);  // not restarted
    EXPECT_EQ(animator->PlayIfNotPlaying(animator->GetAnimationByName("pop")), animator);
    EXPECT_EQ(animator->CurrentAnimation()->Name, "pop");
    EXPECT_EQ(animator->GetCurrentFrame(), 0);
}

TEST_F(SpriteAnimatorTest, PauseFreezesAndChangeAnimationKeepsThePause) {
    Build();
    Run(0.15f);
    animator->Pause();
    // Without the pause, 1.15 s would be 0.35 s into the third loop, on f3.
    Run(1.0f);
    EXPECT_EQ(Shown(), "f1");
    animator->ChangeAnimation(animator->GetAnimationByName("pop"));
    EXPECT_TRUE(animator->IsPaused());
    EXPECT_EQ(animator->CurrentAnimation()->Name, "pop");
    animator->Resume();
    // The new animation counts from zero: the 0.15 s spent in "idle" is not carried over.
    Run(0.05f);
    EXPECT_EQ(Shown(), "f0");
    Run(0.1f);
    EXPECT_EQ(Shown(), "f1");
}

TEST_F(SpriteAnimatorTest, BadRequestsAreLoggedAndIgnored) {
    Build();
    Run(0.15f);
    EXPECT_EQ(animator->Play(nullptr), nullptr);
    EXPECT_TRUE(log.Contains("An null or invalid SpriteAnimation object was passed."));
    const SpriteAnimation empty = Animation("empty", 10, SpriteAnimationType::Looping, 0);
    EXPECT_EQ(animator->Play(&empty), nullptr);
    // This one has frames but a rate of 0, and is refused just like the empty one.
    const SpriteAnimation still = Animation("still", 0, SpriteAnimationType::Looping);
    EXPECT_EQ(animator->PlayIfNotPlaying(&still), nullptr);
    EXPECT_EQ(animator->Play("missing"), nullptr);
    EXPECT_TRUE(log.Contains("Animation with name 'missing' not found"));
    EXPECT_EQ(animator->PlayIfNotPlaying("missing"), nullptr);
    // One from Play and one from PlayIfNotPlaying; GetAnimationByName words its message
    // differently.
    EXPECT_EQ(log.Count("Animation with name 'missing' not found"), 2);
    EXPECT_EQ(animator->GetAnimationByName("missing"), nullptr);
    EXPECT_TRUE(log.Contains("Can't find animation named missing"));
    EXPECT_FALSE(animator->HasAnimation("missing"));
    // The animation that was playing goes on.
    EXPECT_EQ(animator->CurrentAnimation()->Name, "idle");
    // 0.15 + 0.1 = 0.25 s, frame 2: the refused requests neither stopped nor reset the clock.
    Run(0.1f);
    EXPECT_EQ(Shown(), "f2");
}

TEST_F(SpriteAnimatorTest, AutomaticPlayWithoutAnimationsSaysSo) {
    Build(true, false);
    EXPECT_TRUE(
        log.Contains("PlayAutomatically is set to TRUE but no default animations were found."));
    EXPECT_EQ(animator->CurrentAnimation(), nullptr);
    Run(0.2f);
    EXPECT_EQ(image->sprite, nullptr);
}

TEST_F(SpriteAnimatorTest, EveryEnableRestartsTheDefault) {
    Build();
    animator->Play("pop");
    Run(0.25f);
    // Switching the object off and on enables the animator again, which starts the default at
    // frame 0 at once instead of resuming "pop" at frame 2.
    animator->gameObject.SetActive(false);
    animator->gameObject.SetActive(true);
    EXPECT_EQ(animator->CurrentAnimation()->Name, "idle");
    EXPECT_EQ(animator->GetCurrentFrame(), 0);
}

}  // namespace
}  // namespace zorvik
