// In a landscape window the canvas keeps the portrait layout whole: the board, the promotion and
// the profile editor fit inside the window with all their buttons.

#include <gtest/gtest.h>

#include "engine/ui/canvas_update_system.h"
#include "tests/game/leaderboard/leaderboard_fixture.h"

namespace zorvik::testing {
namespace {

class LeaderboardLandscapeTest : public LeaderboardTest {
protected:
    // Compares the widget's bounds with the current window, so Screen must be set and the scene
    // laid out first. Half a pixel of overhang is allowed on each side for rounding.
    static bool Inside(const Component& widget) {
        const Rect r = RectTransform::Of(widget.transform)->WorldBounds();
        const float w = float(Screen::Width()), h = float(Screen::Height());
        return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f &&
               r.y + r.height <= h + 0.5f;
    }
};

TEST_F(LeaderboardLandscapeTest, PanelsStayWholeInAWideWindow) {
    // Two wide windows and the portrait one go through the same steps, so a failure in the wide
    // ones alone points at the landscape fitting.
    for (const Vec2& window : {Vec2{1920, 1080}, Vec2{1080, 1920}, Vec2{2400, 1080}}) {
        SCOPED_TRACE(::testing::PrintToString(window));
        Screen::Set(int(window.x), int(window.y));
        // Builds a new scene after the window size is set, so nothing is left open from the
        // previous size.
        Build();
        Tap(menu->button);
        Frame();
        ASSERT_TRUE(RunOpen());
        // The first and the last row stand for the whole column, since the other rows lie between
        // them.
        for (const Component* part : std::initializer_list<const Component*>{
                 Panel().continueButton.Get(), Panel().customizationButton.Get(),
                 Panel().leaderboardItems.front(), Panel().leaderboardItems.back()})
            EXPECT_TRUE(Inside(*part)) << part->gameObject.name;
        Tap(*Panel().customizationButton);
        Frame();
        EXPECT_TRUE(Inside(*Editor().applyButton));
        EXPECT_TRUE(Inside(*Editor().flagButton));
        EXPECT_TRUE(Inside(*Editor().nameSelectionPanel->leaderboardItemFake));
        // Opened directly, which spares the test a climb to first place.
        screens->leagueUpPanel.ShowPanel();
        Frame();
        EXPECT_TRUE(Inside(*screens->leagueUpPanel.continueButton));
        EXPECT_TRUE(Inside(*screens->leagueUpPanel.newLeagueIcon));
    }
}

}  // namespace
}  // namespace zorvik::testing
