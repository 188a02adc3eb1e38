#pragma once
// The count of things waiting for the player on a tab of the bottom menu: a red dot with the
// number on the corner of the tab's icon, raised with it, gone while nothing waits. It asks again
// once a second of real time while the bar shows, so a reward that comes due, or one claimed on
// another screen, shows within a second.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/ui/text.h"

namespace zorvik {

class TabBadge : public Component {
public:
    // The dot, shown while the count is above 0, and its number.
    Ref<GameObject> dot;
    Ref<Text> countText;
    // How many things wait now.
    std::function<int()> count;

    void Refresh();

protected:
    void OnEnable() override;

private:
    Routine Ticker();
};

}  // namespace zorvik
