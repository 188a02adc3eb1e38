/*
 * Builds a live scene holding a canvas, a bottom slot and the tab bar that BuildBottomBar makes in
 * it, then lets a test drive it frame by frame. SetUp adds only the main page; a test that wants
 * the shop, inventory and event pages calls WithPages before Start, which runs the scene's start
 * and its first frame. From then on Press raises a tab's click, and every announcement of the
 * controller lands in the activated list in order.
 */
#pragma once
// The tab bar as the menu screen has it, over five stand-in pages that log their protocol.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "game/menu/bottom_menu_builder.h"
#include "game/menu/inventory_panel.h"

namespace zorvik {

class BottomMenuTest : public ::testing::Test {
public:
    using PanelType = BottomMenuController::PanelType;

protected:
    void SetUp() override {
        Screen::Set(1080, 1920);
        canvas = &scene.CreateGameObject("Canvas").AddComponent<Canvas>();
        RectTransform::Ensure(canvas->gameObject);
        RectTransform& slot =
            RectTransform::Ensure(scene.CreateGameObject("Slot", &canvas->transform));
        // The slot spans the 1080 wide canvas. With the selected tab 300 wide, the other four
        // share the remaining 780, 195 each.
        slot.Set({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 230});
        BottomMenuButton* built[5] = {};
        controller = &BuildBottomBar(slot.transform, built);
        for (int i = 0; i < 5; ++i) tabs[i] = built[i];
        main = &Page<UIPanel>("Main", PanelType::MainMenu);
        controller->mainMenu = main;
        // Subscribed before Start, because the bar already announces the main menu in its first
        // frame.
        controller->OnPanelActivated.Subscribe(this, &BottomMenuTest::Activated);
    }

    template <class Panel>
    Panel& Page(const char* name, PanelType type) {
        GameObject& object = scene.CreateGameObject(name, &canvas->transform);
        RectTransform::Ensure(object).Stretch();
        Panel& panel = object.AddComponent<Panel>();
        // The enum's value doubles as the page's place from left to right, which decides the side
        // a page slides in from.
        panel.order = int(type);
        return panel;
    }
    void WithPages() {
        shop = &Page<UIPanel>("Shop", PanelType::Shop);
        inventory = &Page<InventoryPanel>("Inventory", PanelType::Inventory);
        event = &Page<UIPanel>("Event", PanelType::Event);
        controller->shopPanel = shop;
        controller->inventoryPanel = inventory;
        controller->eventPanel = event;
    }
    void Start() {
        scene.Start();
        scene.Step(kFrame);
    }
    void Press(PanelType type) { Tab(type).button->onClick.Raise(); }
    BottomMenuButton& Tab(PanelType type) { return *tabs[int(type)]; }
    void Activated(PanelType type) { activated.push_back(type); }
    static float X(const UIPanel& panel) {
        return const_cast<UIPanel&>(panel).PanelRect().AnchoredPosition().x;
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    Scene scene;
    Canvas* canvas = nullptr;
    BottomMenuController* controller = nullptr;
    BottomMenuButton* tabs[5] = {};
    UIPanel* main = nullptr;
    UIPanel* shop = nullptr;
    InventoryPanel* inventory = nullptr;
    UIPanel* event = nullptr;
    std::vector<PanelType> activated;
};

}  // namespace zorvik
