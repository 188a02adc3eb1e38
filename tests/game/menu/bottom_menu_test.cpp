// The tab bar: how a press animates the tabs and the highlight, which pages slide which way and
// when the page left behind goes, and the bar switched off for a build.

#include <gtest/gtest.h>

#include "game/ui/extension_method.h"
#include "tests/game/menu/bottom_menu_fixture.h"

namespace zorvik {
namespace {

using PanelType = BottomMenuController::PanelType;

constexpr PanelType kAll[] = {PanelType::Shop, PanelType::Inventory, PanelType::MainMenu,
                              PanelType::Upgrade, PanelType::Event};

// The look of one tab: wide with its label and raised icon, or narrow.
void ExpectExpanded(BottomMenuButton& tab, bool expanded) {
    const float width = expanded ? tab.preferredWidth : tab.StartWidth();
    EXPECT_FLOAT_EQ(tab.layoutElement->preferredWidth, width);
    EXPECT_FLOAT_EQ(tab.mask->preferredWidth, width);
    EXPECT_FLOAT_EQ(tab.icon->transform.LocalPosition().y, expanded ? 100 : 0);
    EXPECT_FLOAT_EQ(tab.infoText->transform.LocalScale().x, expanded ? 1 : 0);
}

TEST_F(BottomMenuTest, TheFirstFrameSelectsTheMainMenuAndAnnouncesIt) {
    WithPages();
    Start();
    EXPECT_EQ(activated, std::vector<PanelType>{PanelType::MainMenu});
    for (PanelType type : kAll) {
        SCOPED_TRACE(int(type));
        ExpectExpanded(Tab(type), type == PanelType::MainMenu);
    }
    EXPECT_FLOAT_EQ(Tab(PanelType::Shop).StartWidth(), (1080 - 300) / 4.0f);
    EXPECT_TRUE(main->IsShown());
    for (UIPanel* page : {shop, static_cast<UIPanel*>(inventory), event})
        EXPECT_FALSE(page->gameObject.IsActiveSelf());
    EXPECT_EQ(controller->ActivePanel(), main);
    // The highlight fills the selected tab, behind its artwork.
    RectTransform& pivot = *controller->pivot;
    EXPECT_EQ(pivot.transform.Parent(), &Tab(PanelType::MainMenu).transform);
    EXPECT_EQ(pivot.transform.SiblingIndex(), 0);
    EXPECT_EQ(pivot.OffsetMin(), Vec2(0, 0));
    EXPECT_EQ(pivot.OffsetMax(), Vec2(0, 0));
}

// Every tab animation lasts transitionDuration: not done at 0.14 s, done at 0.16 s.
TEST_F(BottomMenuTest, APressExpandsItsTabAndCollapsesTheOthersInTheTransitionTime) {
    Start();
    for (PanelType pressed : {PanelType::Upgrade, PanelType::Shop, PanelType::Event}) {
        SCOPED_TRACE(int(pressed));
        const float before = Tab(pressed).layoutElement->preferredWidth;
        Press(pressed);
        scene.Advance(0.14f, 0.01f);
        const float midway = Tab(pressed).layoutElement->preferredWidth;
        EXPECT_GT(midway, before);
        EXPECT_LT(midway, Tab(pressed).preferredWidth);
        scene.Advance(0.02f, 0.01f);
        for (PanelType type : kAll) ExpectExpanded(Tab(type), type == pressed);
        EXPECT_EQ(controller->pivot->transform.Parent(), &Tab(pressed).transform);
        EXPECT_EQ(activated.back(), pressed);
    }
}

TEST_F(BottomMenuTest, PressingTheSelectedTabAgainChangesNothingButAnnouncesAgain) {
    Start();
    Press(PanelType::Upgrade);
    scene.Advance(0.3f);
    activated.clear();
    Press(PanelType::Upgrade);
    for (int frame = 0; frame < 12; ++frame) {
        scene.Step(kFrame);
        EXPECT_FLOAT_EQ(Tab(PanelType::Upgrade).layoutElement->preferredWidth, 300);
    }
    for (PanelType type : kAll) ExpectExpanded(Tab(type), type == PanelType::Upgrade);
    EXPECT_EQ(activated, std::vector<PanelType>{PanelType::Upgrade});
}

// A collapse does not stop an expand still running on the same tab: the one that ends last
// leaves its width.
TEST_F(BottomMenuTest, TwoQuickPressesLeaveTheLastTweenToFinishInCharge) {
    Start();
    BottomMenuButton& shop = Tab(PanelType::Shop);
    Press(PanelType::Shop);
    scene.Advance(0.05f, 0.01f);
    Press(PanelType::Inventory);
    // The shop's expand ends at 0.15 s; its collapse, started at 0.05 s, ends at 0.2 s.
    scene.Advance(0.11f, 0.01f);
    const float whileCollapsing = shop.layoutElement->preferredWidth;
    EXPECT_GT(whileCollapsing, shop.StartWidth());
    EXPECT_LT(whileCollapsing, shop.preferredWidth);
    scene.Advance(0.1f, 0.01f);
    ExpectExpanded(shop, false);
    ExpectExpanded(Tab(PanelType::Inventory), true);

    // The other way round: the expand starts last and wins.
    Press(PanelType::Upgrade);
    scene.Advance(0.05f, 0.01f);
    Press(PanelType::Inventory);
    scene.Advance(0.3f, 0.01f);
    ExpectExpanded(Tab(PanelType::Inventory), true);
    ExpectExpanded(Tab(PanelType::Upgrade), false);
}

TEST_F(BottomMenuTest, StaticFormsSetTheEndStatesAtOnceKeepingTheIconsOtherAxes) {
    Start();
    BottomMenuButton& tab = Tab(PanelType::Event);
    tab.icon->transform.SetLocalPosition({12, 40, 3});
    tab.ShowStatic();
    ExpectExpanded(tab, true);
    EXPECT_EQ(tab.icon->transform.LocalPosition(), Vec3(12, 100, 3));
    EXPECT_EQ(tab.infoText->transform.LocalScale(), Vec3(1, 1, 1));
    tab.HideStatic();
    ExpectExpanded(tab, false);
    EXPECT_EQ(tab.icon->transform.LocalPosition(), Vec3(12, 0, 3));
    EXPECT_EQ(tab.infoText->transform.LocalScale(), Vec3(0, 0, 0));
}

// Each tab's button clicks after its handler has run.
TEST_F(BottomMenuTest, EveryTabClicksAfterItsPressIsHandled) {
    Start();
    struct Listener {
        const std::vector<PanelType>* activated;
        std::vector<std::string> log;
        void Click() { log.push_back("click after " + std::to_string(activated->size())); }
    } listener{&activated, {}};
    ExtensionMethod::OnButtonClicked.Subscribe(&listener, &Listener::Click);
    for (PanelType type : kAll) Press(type);
    ExtensionMethod::OnButtonClicked.Unsubscribe(&listener, &Listener::Click);
    EXPECT_EQ(listener.log,
              (std::vector<std::string>{"click after 2", "click after 3", "click after 4",
                                        "click after 5", "click after 6"}));
}

// A page further right comes in from the right while the old one leaves to the left, and the
// other way round; once it is out of sight the old page is hidden.
TEST_F(BottomMenuTest, PagesSlideByTheirOrderAndTheOldOneGoesWhenOutOfSight) {
    WithPages();
    Start();
    const float w = main->PanelRect().Width();
    struct Case {
        PanelType press;
        UIPanel* from;
        UIPanel* to;
        float fromEndX, toStartX;
    };
    const Case cases[] = {
        {PanelType::Shop, main, shop, w, -w},             // to the left of the main page
        {PanelType::Event, shop, event, -w, w},           // far to the right
        {PanelType::Inventory, event, inventory, w, -w},  // back left
        {PanelType::MainMenu, inventory, main, -w, w},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.press));
        Press(c.press);
        scene.Step(0.0001f);
        EXPECT_NEAR(X(*c.to), c.toStartX, 2);
        EXPECT_TRUE(c.to->IsShown());
        EXPECT_EQ(controller->ActivePanel(), c.to);
        scene.Advance(0.24f, 0.01f);
        EXPECT_TRUE(c.from->gameObject.IsActiveSelf()) << "still sliding away";
        scene.Advance(0.03f, 0.01f);
        EXPECT_NEAR(X(*c.from), c.fromEndX, 0.01f);
        EXPECT_NEAR(X(*c.to), 0, 0.01f);
        EXPECT_FALSE(c.from->IsShown());
        EXPECT_FALSE(c.from->gameObject.IsActiveSelf());
    }
}

TEST_F(BottomMenuTest, ComingBackBeforeTheSlideEndsKeepsThePageShown) {
    WithPages();
    Start();
    Press(PanelType::Shop);
    scene.Advance(0.1f, 0.01f);
    Press(PanelType::MainMenu);
    scene.Advance(0.5f, 0.01f);
    EXPECT_TRUE(main->IsShown());
    EXPECT_TRUE(main->gameObject.IsActiveSelf());
    EXPECT_NEAR(X(*main), 0, 0.01f);
    EXPECT_FALSE(shop->gameObject.IsActiveSelf());

    // Away, back and away again: the page stays in sight for the whole of its last slide.
    Press(PanelType::Shop);
    scene.Advance(0.1f, 0.01f);
    Press(PanelType::MainMenu);
    scene.Advance(0.1f, 0.01f);
    Press(PanelType::Shop);
    scene.Advance(0.1f, 0.01f);
    EXPECT_TRUE(main->gameObject.IsActiveSelf()) << "hidden by the first leave's timer";
    EXPECT_GT(X(*main), 0.1f * main->PanelRect().Width());
    scene.Advance(0.2f, 0.01f);
    EXPECT_FALSE(main->gameObject.IsActiveSelf());
}

// The main menu shown again raises its show, and nothing slides since old and new are the same.
TEST_F(BottomMenuTest, TheMainMenuTabOnTheMainMenuShowsItAgainWithoutASlide) {
    WithPages();
    Start();
    int shown = 0;
    struct Counter {
        int* count;
        void Shown() { ++*count; }
    } counter{&shown};
    main->OnPanelShown.Subscribe(&counter, &Counter::Shown);
    activated.clear();
    Press(PanelType::MainMenu);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(activated, std::vector<PanelType>{PanelType::MainMenu});
    for (int frame = 0; frame < 20; ++frame) {
        scene.Step(kFrame);
        EXPECT_FLOAT_EQ(X(*main), 0);
    }
    EXPECT_TRUE(main->IsShown());
    main->OnPanelShown.Unsubscribe(&counter, &Counter::Shown);
}

// Without a page of its own a tab only animates and announces, as the bar's own design has it.
TEST_F(BottomMenuTest, ATabWithoutAPageOnlyAnnounces) {
    Start();
    Press(PanelType::Shop);
    scene.Advance(0.5f);
    EXPECT_EQ(controller->ActivePanel(), main);
    EXPECT_TRUE(main->IsShown());
    EXPECT_FLOAT_EQ(X(*main), 0);
    EXPECT_EQ(activated.back(), PanelType::Shop);
}

// The feature switch turns the bar's object off before it wakes, then asks it to stand down.
TEST_F(BottomMenuTest, DisabledTheBarLeavesOnlyTheMainMenu) {
    WithPages();
    controller->gameObject.SetActive(false);
    controller->DisablePanel();
    Start();
    scene.Advance(0.5f);
    EXPECT_TRUE(main->IsShown());
    EXPECT_TRUE(main->gameObject.IsActiveSelf());
    for (UIPanel* page : {shop, static_cast<UIPanel*>(inventory), event}) {
        EXPECT_FALSE(page->IsShown());
        EXPECT_FALSE(page->gameObject.IsActiveSelf());
    }
    EXPECT_FALSE(controller->pivot->gameObject.IsActiveSelf());
    EXPECT_TRUE(activated.empty()) << "a bar that never wakes announces nothing";
}

}  // namespace
}  // namespace zorvik
