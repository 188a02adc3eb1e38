// The menu's own screens laid out in the assembled game, headless, in a portrait phone and in a
// landscape window: the league's name under the trophy keeps a margin to the screen's edge for
// every league in every shipped language, and each row of the event page keeps its full height
// with its icon, title, line, bar and Go button apart and inside it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/platform/paths.h"
#include "engine/services/localization.h"
#include "engine/store/store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/core/level_save_data.h"
#include "game/economy/currency_controller.h"
#include "game/economy/currency_panel.h"
#include "game/leaderboard/league_system.h"
#include "game/menu/bottom_menu_button.h"
#include "game/menu/bottom_menu_controller.h"
#include "game/menu/event_panel.h"
#include "game/menu/tab_badge.h"
#include "game/puzzle/level_text_setter.h"
#include "game/scene/main_scene.h"
#include "game/ui/localized_text.h"
#include "tests/game/scene/game_run.h"

namespace zorvik {
namespace {

struct Window {
    int width, height;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

const Window kWindows[] = {{540, 960}, {1280, 720}};

// `inner` lies inside `outer` shrunk by `margin` on every side.
bool Inside(const Rect& inner, const Rect& outer, float margin = 0) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x + margin - kSlack && inner.y >= outer.y + margin - kSlack &&
           inner.Max().x <= outer.Max().x - margin + kSlack &&
           inner.Max().y <= outer.Max().y - margin + kSlack;
}

bool Overlap(const Rect& a, const Rect& b) {
    constexpr float kSlack = 0.5f;
    return a.x < b.Max().x - kSlack && b.x < a.Max().x - kSlack && a.y < b.Max().y - kSlack &&
           b.y < a.Max().y - kSlack;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ") " +
           std::to_string(int(r.width)) + "x" + std::to_string(int(r.height));
}

class MenuLayoutTest : public testing::TestWithParam<Window> {
protected:
    void SetUp() override {
        Screen::Set(GetParam().width, GetParam().height);
        Localization::Reset();
        ASSERT_TRUE(Localization::LoadDirectory(Paths::Content("text")).empty());
        Store::OpenInMemory();
        scene = std::make_unique<Scene>();
        game = StartToMenu(*scene);
        ASSERT_FALSE(HasFailure());
        Run(1.0f);
    }
    void TearDown() override {
        scene.reset();
        Localization::Reset();
        Store::Close();
        Screen::Set(1080, 1920);
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) scene->Step(1.0f / 60);
    }
    Rect ContentArea() const {
        const SafeArea area = scene->FindObjectOfType<Canvas>()->ContentArea();
        return {area.x, area.y, area.width, area.height};
    }

    // Every league in every shipped language.
    void ExpectLeagueNameInside();
    // "Level N" in the middle of the screen, clear of the gold counter, for short and long N.
    void ExpectLevelRowCentred();
    // Each row at its full height, its parts inside it and apart, clear of the tab bar.
    void ExpectEventRowsApart();

    std::unique_ptr<Scene> scene;
    MainScene game;
};

// One game per window for both checks: building the game is most of the cost.
TEST_P(MenuLayoutTest, TheLeagueNameAndTheEventRowsFitTheWindow) {
    {
        SCOPED_TRACE("the league's name under the trophy");
        ExpectLeagueNameInside();
    }
    {
        SCOPED_TRACE("the level's number at the top");
        ExpectLevelRowCentred();
    }
    for (const std::string& language : Localization::LanguageNames()) {
        SCOPED_TRACE("the event page in " + language);
        Localization::SetCurrentLanguage(language);
        ExpectEventRowsApart();
    }
}

void MenuLayoutTest::ExpectLeagueNameInside() {
    LeagueSystem* leagues = scene->FindObjectOfType<LeagueSystem>();
    ASSERT_NE(leagues, nullptr);
    ASSERT_TRUE(leagues->leagueNameText);
    Text& name = *leagues->leagueNameText;
    RectTransform& pill = RectTransform::Ensure(name.transform.Parent()->gameObject);
    // Canvas units to pixels: the pill's width in both.
    const float scale = pill.WorldBounds().width / pill.SizeDelta().x;
    const std::vector<std::string> languages = Localization::LanguageNames();
    ASSERT_GE(languages.size(), 2u);
    for (const std::string& language : languages) {
        ASSERT_TRUE(Localization::SetCurrentLanguage(language));
        for (const LeagueSystem::LeagueData& league : leagues->leagueData) {
            name.text = LeagueSystem::LeagueName(league);
            SCOPED_TRACE(language + ": " + name.text);
            scene->Step(1.0f / 60);
            const TextLayout& layout = name.Layout();
            EXPECT_TRUE(layout.fits) << "a word broken or lines past the label";
            EXPECT_GE(layout.fontSize, 22) << "too small to read on a phone";
            const Rect bounds = pill.WorldBounds();
            EXPECT_TRUE(Inside(bounds, ContentArea(), 16 * scale))
                << Describe(bounds) << " is within 16 units of the edge of "
                << Describe(ContentArea());
            EXPECT_TRUE(Inside(name.rectTransform().WorldBounds(), bounds) ||
                        name.rectTransform().WorldBounds().width <= bounds.width)
                << "the lines are wider than the pill";
            EXPECT_LE(layout.size.y * scale, bounds.height - 8 * scale)
                << "the lines are taller than the pill";
        }
    }
}

void MenuLayoutTest::ExpectLevelRowCentred() {
    LevelTextSetter* setter = scene->FindObjectOfType<LevelTextSetter>();
    ASSERT_TRUE(setter && setter->text && setter->word);
    CurrencyPanel* bar = scene->FindObjectOfType<CurrencyPanel>();
    ASSERT_TRUE(bar && bar->currencyController);
    const Rect gold = RectTransform::Ensure(bar->currencyController->gameObject).WorldBounds();
    const Rect screen = ContentArea();
    // Up to three digits with a margin; four, which a long career reaches, at least apart.
    for (int level : {1, 12, 250, 1000}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelSaveData::SetLevel(level);
        setter->UpdateLevelText(GameState::Menu, GameState::Menu);
        scene->Step(1.0f / 60);
        Text& word = *setter->word;
        Text& number = *setter->text;
        RectTransform& wordRect = word.rectTransform();
        const float scale = wordRect.WorldBounds().width / wordRect.Width();
        // What is written: the word is set against its right edge, the number from its left.
        const float left = wordRect.WorldBounds().Max().x - word.PreferredWidth() * scale;
        const float right =
            number.rectTransform().WorldBounds().x + number.PreferredWidth() * scale;
        ASSERT_GT(right - left, 100 * scale) << "both parts are written";
        EXPECT_NEAR((left + right) * 0.5f, screen.Center().x, 2 * scale)
            << "from " << left << " to " << right << " on a screen centred at "
            << screen.Center().x;
        const float margin = level < 1000 ? 16 : 0;
        EXPECT_GE(left, gold.Max().x + margin * scale) << "too close to the gold counter";
    }
    // A one-off level's title in its place, in every language: centred, whole, and further from
    // the counter than the number, its letters being larger than the counter's.
    for (const std::string& language : Localization::LanguageNames()) {
        ASSERT_TRUE(Localization::SetCurrentLanguage(language));
        for (const char* title : {"Daily Puzzle", "Bonus Run"}) {
            SCOPED_TRACE(language + ": " + title);
            setter->ShowTitle(title);
            scene->Step(1.0f / 60);
            Text& label = *setter->text;
            RectTransform& place = label.rectTransform();
            const float scale = place.WorldBounds().width / place.Width();
            const TextLayout& layout = label.Layout();
            EXPECT_TRUE(layout.fits) << "cut off";
            EXPECT_GE(layout.fontSize, 32) << "too small to read";
            const float half = layout.size.x * scale * 0.5f;
            EXPECT_NEAR(place.WorldBounds().Center().x, screen.Center().x, 2 * scale);
            EXPECT_GE(screen.Center().x - half, gold.Max().x + 32 * scale)
                << "too close to the gold counter";
        }
    }
    LevelSaveData::SetLevel(1);
    setter->UpdateLevelText(GameState::Menu, GameState::Menu);
    scene->Step(1.0f / 60);
    EXPECT_TRUE(setter->word->gameObject.IsActiveSelf()) << "the number is back after a title";
}

void MenuLayoutTest::ExpectEventRowsApart() {
    BottomMenuController* bar = scene->FindObjectOfType<BottomMenuController>();
    ASSERT_NE(bar, nullptr);
    bar->OnEventButtonClicked();
    Run(1.5f);
    auto* events = dynamic_cast<EventPanel*>(bar->ActivePanel());
    ASSERT_NE(events, nullptr);
    // The titles in the language of now; the lines follow at the page's next refresh.
    for (LocalizedText* title : events->GetComponentsInChildren<LocalizedText>()) title->Refresh();
    Run(1.1f);
    const Rect tabIcon = bar->eventButton->icon->rectTransform().WorldBounds();
    TabBadge* badge = bar->eventButton->GetComponent<TabBadge>();
    ASSERT_TRUE(badge && badge->dot && badge->dot->IsActiveInHierarchy()) << "things wait";
    const Rect tabBadge = RectTransform::Ensure(*badge->dot).WorldBounds();
    const Rect heading = RectTransform::Ensure(*events->todayHeading).WorldBounds();

    Rect above = heading;
    int rows = 0, badges = 0, bars = 0;
    for (const Ref<EventEntry>& entry : events->entries) {
        EventEntry& row = *entry;
        if (!row.gameObject.IsActiveInHierarchy()) continue;
        SCOPED_TRACE(row.gameObject.name);
        ++rows;
        RectTransform& rect = RectTransform::Ensure(row.gameObject);
        const Rect box = rect.WorldBounds();
        const float scale = box.width / rect.Width();
        EXPECT_NEAR(rect.Height(), event_row::kRowHeight, 0.5f) << "squeezed by the list";
        EXPECT_LE(box.Max().y, above.y + 0.5f) << "overlaps the row or heading above it";
        EXPECT_FALSE(Overlap(box, tabIcon)) << "under the selected tab's raised icon";
        EXPECT_FALSE(Overlap(box, tabBadge)) << "under the tab's count";
        above = box;

        // Inside the row's border, and apart from each other.
        const float border = 6 * scale;
        struct Part {
            const char* what;
            Rect bounds;
        };
        std::vector<Part> parts = {
            {"title", row.titleText->rectTransform().WorldBounds()},
            {"line", row.statusText->rectTransform().WorldBounds()},
            {"Go", RectTransform::Ensure(row.goButton->gameObject).WorldBounds()},
        };
        if (row.progressBar->IsActiveSelf()) {
            ++bars;
            parts.push_back({"bar", RectTransform::Ensure(*row.progressBar).WorldBounds()});
        }
        if (row.readyBadge->IsActiveSelf()) {
            ++badges;
            parts.push_back({"sparkle", RectTransform::Ensure(*row.readyBadge).WorldBounds()});
        }
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(Inside(parts[i].bounds, box, border))
                << parts[i].what << " " << Describe(parts[i].bounds) << " reaches the edge of "
                << Describe(box);
            for (std::size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(Overlap(parts[i].bounds, parts[j].bounds))
                    << parts[i].what << " overlaps " << parts[j].what;
        }
        EXPECT_TRUE(row.titleText->Layout().fits);
        EXPECT_TRUE(row.statusText->Layout().fits) << row.statusText->text;
    }
    EXPECT_EQ(rows, 5);
    EXPECT_GT(badges, 0) << "a fresh game has a login reward and a free spin waiting";
    EXPECT_GT(bars, 0) << "the missions row shows its bar";
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuLayoutTest, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<Window>& info) {
                             return "W" + info.param.Name();
                         });

}  // namespace
}  // namespace zorvik
