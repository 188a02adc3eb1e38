#include "game/scene/launch_screen.h"

#include <optional>

#include "engine/services/localization_component.h"
#include "engine/ui/ui_factory.h"
#include "game/core/game_settings.h"
#include "game/core/game_settings_handler.h"
#include "game/ui/ui_shell_builder.h"
#include "game/ui/ui_shell_content.h"
#include "game/util/content_errors.h"

namespace zorvik {

GameObject* BuildLaunchScreen(Scene& scene, const std::string& contentDir) {
    // Not logged: the game's own build reads these files again and says what is wrong with them.
    ContentErrors errors;
    const std::optional<UiShellContent> shell =
        UiShellContent::Load(contentDir + "/ui/shell.json", errors, "shell.json");
    const GameSettings settings =
        LoadGameSettings(contentDir + "/game_settings.json", errors, "game_settings.json");
    if (!shell || errors.HasErrors()) return nullptr;
    // The game's main canvas as the shell makes it, with the intro as its first screen.
    Canvas& canvas = ui::CreateCanvas(scene, "LaunchCanvas");
    GameSettingsHandler::ChooseLanguage(settings,
                                        &canvas.gameObject.AddComponent<LocalizationComponent>());
    BuildIntroPanel(canvas.transform, *shell);
    return &canvas.gameObject;
}

}  // namespace zorvik
