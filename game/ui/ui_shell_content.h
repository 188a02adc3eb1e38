#pragma once
// The authored values of the start-up, menu, settings and no-connection screens and of the fade
// screen, kept in content/ui/shell.json: which state changes fade and how, how long the intro and
// the loading take, the loading tips and the texts of each screen (phrase names of content/text,
// shown in the player's language), the privacy policy address and the colours of the
// backgrounds. Every member may be left out and keeps the value given here, except the privacy
// address, which a build must name.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/math.h"
#include "game/core/game_state.h"
#include "game/ui/fade_panel.h"
#include "game/util/content_errors.h"

namespace zorvik {

struct UiShellContent {
    struct Fade {
        FadePanel::FadeType fadeType = FadePanel::FadeType::HorizontalFade;
        float fadeDuration = 0.5f;
        // The state changes shown through the fade screen; the game manager holds the same list.
        std::vector<GameStateTransition> transitions = {
            {GameState::Loading, GameState::Menu},
            {GameState::FinishSuccess, GameState::Menu},
            {GameState::FinishFail, GameState::Menu},
        };
        // The cover's colours, top and bottom.
        Rgba color = Rgba::Hex(0x7a5cff);
        Rgba colorBottom = Rgba::Hex(0x3fa9f5);
    };

    struct Intro {
        float startWaitTime = 1.0f;
        std::string title = "Zorvik";
        std::string tagline = "Tap, match, sail on!";
    };

    struct Loading {
        // Seconds of each of the two halves of the bar.
        float startWaitTime = 1.5f;
        std::vector<std::string> tips = {"Blocks can only leave when nothing sits above them."};
        std::string title = "Zorvik";
    };

    struct Menu {
        std::string startLabel = "Play";
        std::string tapToStart = "Tap to Play";
    };

    struct Settings {
        std::string title = "Settings";
        std::string soundLabel = "Sound";
        std::string vibrationLabel = "Vibration";
        std::string qualityLabel = "Graphics";
        // The three quality levels, lowest first.
        std::vector<std::string> qualityOptions = {"Low", "Medium", "High"};
        std::string privacyLabel = "Privacy Policy";
        std::string privacyPolicyUrl;
        // Shown when no browser can open the page; {url} is the address.
        std::string noBrowserText = "No browser could be opened. The privacy policy is at {url}";
    };

    struct NoConnection {
        std::string title = "No Connection";
        std::string message = "Please check your internet connection";
        std::string retryLabel = "Retry";
    };

    // The gradient behind the intro and the loading screen, top and bottom.
    struct Look {
        Rgba backgroundTop = Rgba::Hex(0x7fd0ff);
        Rgba backgroundBottom = Rgba::Hex(0x9a6bff);
    };

    Fade fade;
    Intro intro;
    Loading loading;
    Menu menu;
    Settings settings;
    NoConnection noConnection;
    Look look;

    // Checks the form of every member, durations above zero, at least one tip, three quality
    // names and a privacy address that is an http or https page; a file with any error is
    // refused whole.
    static std::optional<UiShellContent> Read(const nlohmann::json& document,
                                              const std::string& file, ContentErrors& errors);
    static std::optional<UiShellContent> Load(const std::string& path, ContentErrors& errors,
                                              const std::string& file = {});
    // content/ui/shell.json of the game's content folder.
    static std::optional<UiShellContent> LoadDefault(ContentErrors& errors);
};

}  // namespace zorvik
