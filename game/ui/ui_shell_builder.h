#pragma once
// The object trees of the shell's screens, as a designer would lay them out, with the authored
// values of content/ui/shell.json. The lead's scene assembly calls BuildUIShell once, then hands
// the HUD's and the level-end screens and the currency bar to the UI manager before the scene
// starts (the manager lists its panels when it wakes):
//
//     UiShellContent content = UiShellContent::LoadDefault(errors).value();
//     UiShell shell = BuildUIShell(scene, canvas, content);
//     shell.uiManager.gameplayPanel = &gameplay;  // finishSuccessPanel, finishFailPanel too
//     shell.uiManager.currencyPanel = &currencyBar;
//     gameManager.fadeTransitionList = content.fade.transitions;
//
// Every panel is built active, so that it wakes with the scene; the UI manager hides them on its
// first frame, and the settings panel closes itself.

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/feedback/graphic_quality_controller.h"
#include "game/ui/casual_menu_panel.h"
#include "game/ui/fade_panel.h"
#include "game/ui/intro_panel.h"
#include "game/ui/loading_panel.h"
#include "game/ui/menu_panel.h"
#include "game/ui/no_connection_panel.h"
#include "game/ui/settings_panel.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_shell_content.h"

namespace zorvik {

// Empty places of the main menu kept for the features that join it later. Each is a rectangle
// inside the screen's safe area.
struct MenuSlots {
    RectTransform& topBar;       // across the top, under the currency bar's height
    RectTransform& leftColumn;   // down the left edge: daily rewards, wheel, missions
    RectTransform& rightColumn;  // down the right edge: leaderboard, profile
    RectTransform& bottomMenu;   // across the bottom, outside the main page: the tab bar
};

struct MenuScreen {
    CasualMenuPanel& panel;
    // The main page: everything of the menu but the tab bar and the settings gear, so that the
    // tab bar can slide other pages over it. The menu's main page panel goes on its object.
    RectTransform& mainPage;
    // The whole screen behind the menu's buttons, left empty for the touch area that starts the
    // level (it needs a transparent image to catch the finger).
    RectTransform& tapToStartArea;
    // The settings bar at the top right.
    MenuPanel& menuBar;
    Button& startButton;
    MenuSlots slots;
};

struct UiShell {
    UIManager& uiManager;
    FadePanel& fadePanel;
    IntroPanel& introPanel;
    LoadingPanel& loadingPanel;
    MenuScreen menu;
    SettingsPanel& settingsPanel;
    NoConnectionPanel& noConnectionPanel;
    GraphicQualityController& graphicQualityController;
    // Above the main canvas: the settings and any pop-up (a rating prompt, a reward window).
    Canvas& overlayCanvas;
    // Above everything: the fade screen.
    Canvas& fadeCanvas;
};

// The whole shell. `quality` is the scene's graphics quality controller if it has one already;
// otherwise one is made on the UI manager's object. Either way it is given the settings' list.
UiShell BuildUIShell(Scene& scene, Canvas& canvas, const UiShellContent& content,
                     GraphicQualityController* quality = nullptr);

// The screens one by one, each filling `parent`.
IntroPanel& BuildIntroPanel(Transform& parent, const UiShellContent& content);
LoadingPanel& BuildLoadingPanel(Transform& parent, const UiShellContent& content);
MenuScreen BuildMenuScreen(Transform& parent, const UiShellContent& content);
SettingsPanel& BuildSettingsPanel(Transform& parent, const UiShellContent& content,
                                  Dropdown** qualityDropdown = nullptr);
NoConnectionPanel& BuildNoConnectionPanel(Transform& parent, const UiShellContent& content);
// The fade screen on a canvas of its own above every other.
FadePanel& BuildFadePanel(Scene& scene, const UiShellContent::Fade& fade);

}  // namespace zorvik
