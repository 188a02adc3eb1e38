// The fade screen and the whole shell put together.

#include "game/ui/ui_shell_builder.h"

#include <algorithm>

#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_theme.h"
#include "game/ui/save_notice.h"
#include "game/ui/shell_look.h"

namespace zorvik {

namespace {

constexpr int kOverlaySortingOrder = 50;
constexpr int kFadeSortingOrder = 100;

// One half of the sliding cover: as wide as the slide, as tall as the screen, its inner edge on
// the pivot so that at 0 it reaches the middle.
RectTransform& Half(Transform& parent, const char* name, bool isLeft,
                    const UiShellContent::Fade& fade) {
    Image& image = ui::CreateImage(parent, name, nullptr);
    image.color = fade.color;
    image.gradientBottom = {fade.colorBottom.r / std::max(fade.color.r, 1e-4f),
                            fade.colorBottom.g / std::max(fade.color.g, 1e-4f),
                            fade.colorBottom.b / std::max(fade.color.b, 1e-4f), 1};
    RectTransform& rect = image.rectTransform();
    const float offset = FadePanel::kHalfOffset;
    rect.Set({0.5f, 0}, {0.5f, 1}, {isLeft ? 1.0f : 0.0f, 0.5f}, {isLeft ? -offset : offset, 0},
             {offset, 0});
    // A scatter of faint rounded tiles, so the cover reads as the game's and not a blank wall;
    // enough columns for the wider halves of a landscape window.
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 7; ++column) {
            const float side = 120;
            Image& tile = ui::CreateRoundedImage(image.transform, "Tile", {side, side},
                                                 Rgba::White().WithAlpha(0.12f), 30);
            const float x =
                (isLeft ? -1.0f : 1.0f) * (130 + 230 * float(column) + 115 * float(row % 2));
            RectTransform& at = tile.rectTransform();
            at.SetAnchors({isLeft ? 1.0f : 0.0f, 0.5f}, {isLeft ? 1.0f : 0.0f, 0.5f});
            at.SetAnchoredPosition({x, -880 + 220 * float(row)});
            tile.transform.SetLocalEulerAngles({0, 0, 12});
            tile.raycastTarget = false;
        }
    // A stripe of ink where the halves meet.
    Image& edge = ui::CreateImage(image.transform, "Edge", nullptr);
    edge.color = ui::theme::kInk;
    edge.rectTransform().Set({isLeft ? 1.0f : 0.0f, 0}, {isLeft ? 1.0f : 0.0f, 1},
                             {isLeft ? 1.0f : 0.0f, 0.5f}, {0, 0}, {10, 0});
    return rect;
}

}  // namespace

FadePanel& BuildFadePanel(Scene& scene, const UiShellContent::Fade& fade) {
    Canvas& canvas = ui::CreateCanvas(scene, "FadeCanvas", kFadeSortingOrder);
    RectTransform& root = ui::CreatePanel(canvas.transform, "FadePanel");
    CanvasGroup& group = root.gameObject.AddComponent<CanvasGroup>();
    // Idle: invisible and letting every touch through.
    group.alpha = 0;
    group.blocksRaycasts = false;
    // While the cover is up it takes every touch, wherever its artwork is.
    Image& blocker = ui::CreateImage(root.transform, "Blocker", nullptr);
    blocker.rectTransform().Stretch();
    blocker.color = Rgba::Clear();

    FadePanel& panel = root.gameObject.AddComponent<FadePanel>();
    panel.fadeType = fade.fadeType;
    panel.fadeDuration = fade.fadeDuration;
    panel.left = &Half(root.transform, "Left", true, fade);
    panel.right = &Half(root.transform, "Right", false, fade);

    Image& full = ui::CreateImage(root.transform, "FullImage", nullptr);
    full.rectTransform().Stretch();
    full.color = fade.color.WithAlpha(0);
    full.gameObject.SetActive(false);
    panel.fullImage = &full;

    Image& grow = ui::CreateImage(root.transform, "GrowImage", nullptr, {100, 100});
    grow.shape = Image::Shape::Circle;
    grow.color = fade.color;
    grow.transform.SetLocalScale({0, 0, 0});
    panel.growImage = &grow;
    return panel;
}

UiShell BuildUIShell(Scene& scene, Canvas& canvas, const UiShellContent& content,
                     GraphicQualityController* quality) {
    Transform& main = canvas.transform;
    IntroPanel& intro = BuildIntroPanel(main, content);
    LoadingPanel& loading = BuildLoadingPanel(main, content);
    MenuScreen menu = BuildMenuScreen(main, content);
    NoConnectionPanel& noConnection = BuildNoConnectionPanel(main, content);

    Canvas& overlay = ui::CreateCanvas(scene, "OverlayCanvas", kOverlaySortingOrder);
    Dropdown* qualityDropdown = nullptr;
    SettingsPanel& settings = BuildSettingsPanel(overlay.transform, content, &qualityDropdown);
    menu.menuBar.settingsPanel = &settings;
    BuildSaveNotice(overlay.transform);

    FadePanel& fade = BuildFadePanel(scene, content.fade);

    GameObject& managerObject = scene.CreateGameObject("UIManager");
    UIManager& manager = managerObject.AddComponent<UIManager>();
    manager.fadeTransitionList = content.fade.transitions;
    manager.introPanel = &intro;
    manager.loadingPanel = &loading;
    manager.menuPanel = &menu.panel;
    manager.noConnectionPanel = &noConnection;
    manager.fadePanel = &fade;
    manager.startBattle = &menu.startButton;

    if (!quality) quality = &managerObject.AddComponent<GraphicQualityController>();
    quality->dropdown = qualityDropdown;

    Canvas& fadeCanvas = *fade.GetComponentInParent<Canvas>(true);
    return UiShell{manager,  fade,         intro,    loading, menu,
                   settings, noConnection, *quality, overlay, fadeCanvas};
}

}  // namespace zorvik
