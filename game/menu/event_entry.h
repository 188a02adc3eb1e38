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

class EventEntry : public Component {
public:
    struct Status {
        std::string text;
        // Something waits to be claimed: the row lights up.
        bool ready = false;
        // 0..1 fills the bar; below 0 the row has no bar.
        float progress = -1;
    };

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

protected:
    void Awake() override;

private:
    void Open();
};

}  // namespace zorvik
