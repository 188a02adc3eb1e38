/*
 * Adds two sections to a gallery page: a working timing gauge and four leaderboard rows with fixed
 * sample data. The gauge runs in a loop through GaugeDemo: a tap on an invisible button stops the
 * widget, the widget's stop event sets a delay, and the delay starts it again. The rows go through
 * the same builder and setters for the player and the rivals, differing in their data and the
 * player flag.
 */
#include "game/scene/game_gallery.h"

#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/gallery.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/ui_factory.h"
#include "game/leaderboard/leaderboard_builder.h"
#include "game/menu/accuracy_widget_builder.h"

namespace zorvik {

namespace {

// Keeps the gauge going in the gallery: a tap stops the needle, and it swings again a moment
// later. The gallery runs at full speed so the rest of the screen stays lively.
class GaugeDemo : public Component {
public:
    // Gauge() fills in both handles after adding the component; without either one Start leaves
    // the gauge still.
    Ref<AccuracyWidget> widget;
    Ref<Button> stop;

protected:
    void Start() override {
        if (!widget || !stop) return;
        stop->onClick.Subscribe(this, &GaugeDemo::Stop);
        // Subscribed before the first start, so that no stop can be missed and break the loop.
        widget->OnWidgetStop.Subscribe(this, &GaugeDemo::Stopped);
        widget->StartWidget();
    }
    void OnDestroy() override {
        if (widget) widget->OnWidgetStop.Unsubscribe(this, &GaugeDemo::Stopped);
    }

private:
    void Stop() { widget->OnTouch({0, 0, 0}, 0); }
    // The score of the stop is ignored. The two-second pause runs on unscaled time, so a slowed
    // game clock does not stretch it.
    void Stopped(int) {
        tween::DelayedCall(
            2.0f, [this] { widget->StartWidget(); }, /*unscaled=*/true)
            .SetTarget(*this);
    }
};

void Height(Component& widget, float height) {
    LayoutElement& element = widget.gameObject.AddComponent<LayoutElement>();
    element.preferredHeight = height;
    // With the minimum equal to the preferred height, the section's layout cannot squeeze the
    // widget.
    element.minHeight = height;
}

void Gauge(Transform& content) {
    RectTransform& card = ui::GallerySection(content, "Timing gauge");
    RectTransform& area = ui::CreateRect(card.transform, "GaugeArea", {900, 560});
    Height(area, 560);
    Image& touch = ui::CreateImage(area.transform, "TouchArea", nullptr, {900, 560});
    // Invisible, yet still there as the surface the button takes its taps on.
    touch.color = Rgba::Clear();
    Button& stop = touch.gameObject.AddComponent<Button>();
    AccuracyWidget& widget = BuildAccuracyWidget(area.transform);
    widget.widgetTimeScale = 1;
    widget.transform.SetLocalScale(Vec3(0.9f));
    GaugeDemo& demo = area.gameObject.AddComponent<GaugeDemo>();
    demo.widget = &widget;
    demo.stop = &stop;
}

const LeaderboardData& SampleData() {
    // Built on the first call and kept for the rest of the process, so rows may go on referring to
    // it.
    static const LeaderboardData data = [] {
        const SpriteAtlas& atlas = SpriteAtlas::Default();
        LeaderboardData d;
        d.rankIcons = {atlas.Find("rank_1"), atlas.Find("rank_2"), atlas.Find("rank_3")};
        return d;
    }();
    return data;
}

void Rows(Transform& content) {
    RectTransform& card = ui::GallerySection(content, "Leaderboard rows");
    const SpriteAtlas& atlas = SpriteAtlas::Default();
    struct Sample {
        int rank;
        const char* name;
        const char* avatar;
        const char* flag;
        int points;
        bool player;
    };
    // Rank 1 falls within the three rank icons and the others outside them. Ranks 27 to 29 put the
    // player between two neighbours, with points falling in step, and the names try out several
    // scripts.
    const Sample samples[] = {{1, "Αθηνά", "avatar_whale", "flag_gr", 1240, false},
                              {27, "Łukasz", "avatar_fox", "flag_pl", 815, false},
                              {28, "You", "avatar_cat", "flag_zorvik", 802, true},
                              {29, "ნინო", "avatar_owl", "flag_ge", 797, false}};
    for (const Sample& s : samples) {
        RectTransform& slot = ui::CreateRect(card.transform, s.name, {900, 150});
        Height(slot, 150);
        LeaderboardItem& row = BuildLeaderboardRow(slot.transform, "Row", SampleData(), s.player);
        row.SetRank(s.rank);
        row.SetPlayerName(s.name);
        row.SetIcon(atlas.Find(s.avatar));
        row.SetFlag(atlas.Find(s.flag));
        row.SetScore(s.points);
    }
}

}  // namespace

void AddGameGallery(Transform& content) {
    Gauge(content);
    Rows(content);
}

}  // namespace zorvik
