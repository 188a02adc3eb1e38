#pragma once
// One of the day's timers on the event page: what it is, where it stands ("Ready", the time left,
// a count of what is done) and a button that takes the player there. What it shows comes from the
// feature's own read-only queries, asked each time the page refreshes.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace zorvik {

// Where the parts of a row sit, in canvas units from the row's left edge and its middle.
namespace event_row {
inline constexpr float kRowWidth = 1020;
inline constexpr float kRowHeight = 140;
inline constexpr float kIconSize = 100;
inline constexpr float kIconCentre = 82;
inline constexpr float kBadgeSize = 56;
inline constexpr float kTextLeft = 156;
// Room kept right of the texts for the Go button and a gap.
inline constexpr float kTextRight = 236;
inline constexpr float kGoWidth = 190;
inline constexpr float kBarWidth = 360;
inline constexpr float kBarY = -49;
// Title and line under it: higher up when the row shows a bar under them.
inline constexpr float kTitleY = 24, kTitleYOverBar = 32;
inline constexpr float kStatusY = -26, kStatusYOverBar = -16;
}  // namespace event_row

class EventEntry : public Component {
public:
    struct Status {
        std::string text;
        // Something waits to be claimed: the row lights up.
        bool ready = false;
        // 0..1 fills the bar; below 0 the row has no bar.
        float progress = -1;
    };

    Ref<Text> titleText;
    Ref<Text> statusText;
    Ref<GameObject> progressBar;
    Ref<Image> progressFill;
    Ref<GameObject> readyBadge;
    Ref<Image> background;
    Ref<Button> goButton;
    std::function<Status()> status;
    // Whether the feature is there at all (a build may switch it off); the row goes with it.
    std::function<bool()> available;
    // What the button opens.
    std::function<void()> open;

    // Shows the feature's state of now; false, hiding the row, when the feature is not there.
    bool Refresh();
    // The feature is there and has something waiting, whether or not the row shows.
    bool IsReady() const;

protected:
    void Awake() override;

private:
    void Open();
    void Arrange(bool withBar);
};

}  // namespace zorvik
