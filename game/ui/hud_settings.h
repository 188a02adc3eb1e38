#pragma once
// The authored values of the gameplay HUD and the level-end screens: power prices, the labels
// and tutorial texts (phrase names, shown in the player's language), which optional
// buttons exist, the pop-in timing, the confetti and the atlas sprites each screen uses. Kept in
// content/ui/hud.json; every member may be left out, and then keeps the value given here.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/math.h"
#include "game/util/content_errors.h"

namespace zorvik {

struct HudSettings {
    // Names of pictures in the sprite atlas; a missing one draws as a plain shape.
    struct Sprites {
        std::string undo = "undo";
        std::string shuffle = "shuffle";
        std::string restart = "restart";
        std::string coin = "coin";
        std::string hand = "hand";
        std::string handPressed = "hand_pressed";
        std::string starLit = "star_lit";
        std::string starUnlit = "star_unlit";
        std::string arrow = "arrow";
        std::string ribbon = "ribbon";
        std::string bubble = "bubble";
        std::string panel = "panel";
        std::string rays = "rays";
    };

    struct Gameplay {
        int undoPrice = 50;
        int shufflePrice = 100;
        std::string undoLabel = "Undo";
        std::string shuffleLabel = "Shuffle";
        // The tutorial hand taps toward the block this far (canvas units) and back, endlessly.
        float handBobDistance = 28;
        float handBobDuration = 0.45f;
    };

    struct PowersTutorial {
        std::string title = "New Powers!";
        std::string undoText = "Take back your last move";
        std::string shuffleText = "Deal the colours out again";
        std::string button = "Got it!";
    };

    // Two bursts from the bottom corners of the view, mirrored: `position` is the right one's
    // place in front of the camera (x right, y up, z ahead), `tilt` how far each leans inward.
    struct Confetti {
        Vec3 position{5.0f, -9.0f, 16.0f};
        float tilt = 22;
        float duration = 1.0f;
        float rateOverTime = 60;
        int burst = 70;
        Vec2 lifetime{2.6f, 3.6f};
        Vec2 speed{11.0f, 17.0f};
        Vec2 size{0.26f, 0.42f};
        float gravity = 7.0f;
        float drag = 1.2f;
        float coneAngle = 18;
        // Each card takes one of two colours: A or B on the left, C or D on the right.
        Rgba colorA = Rgba::Hex(0xff5c9d);
        Rgba colorB = Rgba::Hex(0x3fc0ff);
        Rgba colorC = Rgba::Hex(0xffd23f);
        Rgba colorD = Rgba::Hex(0x5ccf52);
        Rgba endColor = Rgba::Hex(0xffd23f, 0.0f);
    };

    struct FinishSuccess {
        bool rewardPanelActive = true;
        // The screen's own pass button; hidden by default so that the multiplier's late skip is
        // the way past the bonus.
        bool showPassButton = false;
        std::string level = "Level {level}";
        std::string title = "Level Completed";
        std::string continueLabel = "Continue";
        std::string passLabel = "No Thanks";
        float individualAnimationDuration = 0.4f;
        float delayBetweenAnimations = 0.2f;
        Confetti confetti;
    };

    struct FinishFail {
        bool skipButtonActive = true;
        std::string level = "Level {level}";
        std::string title = "Level Failed";
        std::string retryLabel = "Try Again";
        std::string passLabel = "Skip Level";
        // The pass button's words on a level played once (the daily puzzle), where it leaves for
        // the menu instead of skipping.
        std::string leaveLabel = "Back to Menu";
    };

    Sprites sprites;
    Gameplay gameplay;
    PowersTutorial powersTutorial;
    FinishSuccess finishSuccess;
    FinishFail finishFail;

    // Checks the form of every member, prices above zero, durations not below zero and ranges
    // in order; a file with any error is refused whole.
    static std::optional<HudSettings> Read(const nlohmann::json& document, const std::string& file,
                                           ContentErrors& errors);
    static std::optional<HudSettings> Load(const std::string& path, ContentErrors& errors,
                                           const std::string& file = {});
};

}  // namespace zorvik
