#include "game/scene/currency_bar.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area_fitter.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/text.h"
#include "game/economy/currency_controller.h"
#include "game/economy/currency_reveal.h"
#include "game/util/object_pool.h"

namespace zorvik {

namespace {

// A flying icon: the sprite at the counter icon's size.
Template<GameObject> IconTemplate(std::string name, std::string sprite) {
    return Template<GameObject>([name, sprite](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& icon = scene.CreateGameObject(name, parent);
        RectTransform::Ensure(icon).Place({0.5f, 0.5f}, {96, 96});
        Image& image = icon.AddComponent<Image>();
        image.sprite = SpriteAtlas::Default().Find(sprite);
        image.preserveAspect = true;
        image.raycastTarget = false;
        return icon;
    });
}

}  // namespace

void BindCurrencyIcons(CurrencyManager& manager) {
    for (const auto& [type, entry] : manager.currencyData) {
        CurrencyDataContainer* data = manager.currencyData.Find(type);
        if (data && !data->currencyPrefabName.empty())
            data->currencyPrefab = IconTemplate(data->currencyPrefabName, entry.icon);
    }
}

namespace {

// One counter: a rounded pill with the amount, and the currency's icon over its left end, where
// the flying icons land.
CurrencyController& Counter(Scene& scene, Transform& parent, const char* name,
                            CurrencySaveController::CurrencyType type, const char* sprite,
                            const char* flyingIcon, const Vec2& corner, const Vec2& position) {
    GameObject& bar = scene.CreateGameObject(name, &parent);
    RectTransform::Ensure(bar).Place(corner, {330, 104}, position);
    Image& pill = bar.AddComponent<Image>();
    pill.shape = Image::Shape::RoundedRectangle;
    pill.cornerRadius = 52;
    pill.color = Rgba::Hex(0x2b2d4a, 0.82f);
    pill.borderWidth = 5;
    pill.borderColor = Rgba::Hex(0x16172b);
    pill.raycastTarget = false;
    CurrencyController& counter = bar.AddComponent<CurrencyController>();
    counter.currencyType = type;

    GameObject& amount = scene.CreateGameObject("Amount", &bar.transform);
    RectTransform::Ensure(amount).Stretch({110, 8}, {24, 8});
    Text& text = amount.AddComponent<Text>();
    text.fontSize = 58;
    text.alignment = TextAnchor::MiddleLeft;
    text.wrap = false;
    text.color = Rgba::White();
    text.outlineWidth = 3;
    text.outlineColor = Rgba::Hex(0x16172b);
    counter.currencyText = &text;

    GameObject& icon = scene.CreateGameObject("Icon", &bar.transform);
    RectTransform::Ensure(icon).Place({0, 0.5f}, {124, 124}, {40, 0});
    Image& image = icon.AddComponent<Image>();
    image.sprite = SpriteAtlas::Default().Find(sprite);
    image.preserveAspect = true;
    image.raycastTarget = false;
    counter.currencyIcon = &image;
    ObjectPool& pool = icon.AddComponent<ObjectPool>();
    pool.poolParent = &icon.transform;
    pool.poolSize = 10;
    pool.poolObject = IconTemplate(flyingIcon, sprite);
    counter.currencyPool = &pool;
    return counter;
}

}  // namespace

CurrencyPanel& BuildCurrencyBar(Scene& scene, Transform& canvasRoot) {
    GameObject& root = scene.CreateGameObject("CurrencyPanel", &canvasRoot);
    RectTransform::Ensure(root).Stretch();
    root.AddComponent<CanvasGroup>();
    CurrencyPanel& panel = root.AddComponent<CurrencyPanel>();

    GameObject& safe = scene.CreateGameObject("SafeArea", &root.transform);
    RectTransform::Ensure(safe).Stretch();
    safe.AddComponent<SafeAreaFitter>();

    // Gold at the top left, clear of the settings gear at the top right.
    panel.currencyController =
        &Counter(scene, safe.transform, "GoldCounter", CurrencySaveController::CurrencyType::Gold,
                 "coin", "GoldIcon", {0, 1}, {215, -100});
    // Gems at the top right, once the player has any: clear of the level's title in the middle,
    // the settings gear and the restart button under that corner, and the success ribbon.
    CurrencyController& gems =
        Counter(scene, safe.transform, "GemCounter", CurrencySaveController::CurrencyType::Gem,
                "gem", "GemIcon", {1, 1}, {-215, -100});
    CurrencyReveal& reveal = gems.gameObject.AddComponent<CurrencyReveal>();
    reveal.counter = &gems;
    reveal.group = &gems.gameObject.AddComponent<CanvasGroup>();
    panel.gemCurrencyController = &gems;
    return panel;
}

}  // namespace zorvik
