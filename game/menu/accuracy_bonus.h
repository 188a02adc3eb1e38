#pragma once
// The menu's daily bonus stop: once a calendar day the player may stop the timing gauge for gold,
// more the nearer upright the needle stops. The day of the last stop is stored, so the bonus
// waits for tomorrow across restarts.

#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/menu/accuracy_widget.h"

namespace zorvik {

class AccuracyBonus : public Component {
public:
    static constexpr const char* LastBonusDay = "AccuracyBonusDay";
    // Gold for a grade of 1, 2 and 3.
    std::array<int, 3> rewards{10, 25, 50};
    // Real seconds the result stays up before the pop-up closes.
    float resultSeconds = 1.6f;

    Ref<Button> openButton;
    Ref<Text> openLabel;
    // The pop-up; the widget's gauge is inside it.
    GameObject* popup = nullptr;
    Ref<AccuracyWidget> widget;
    // Covers the pop-up: a tap anywhere stops the needle.
    Ref<Button> stopArea;
    Ref<Text> resultText;
    // "Tap anywhere", which gives way to the result.
    Ref<Text> hintText;

    bool IsAvailable() const;
    // Opens the gauge if today's stop is still to come.
    void Open();
    // The gold a grade earns.
    int RewardFor(int grade) const;

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }
    void OnDestroy() override;

private:
    void Stop();
    void OnWidgetStop(int grade);
    void Refresh();
    static std::string Today();
};

}  // namespace zorvik
