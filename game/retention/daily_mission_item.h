#pragma once
// One row of the daily-missions popup: title, description, progress bar, reward and claim button.
// It redraws whenever its mission's stored state changes, progress of its type is reported, the
// missions reset, or the row comes on screen.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/retention/daily_mission.h"

namespace zorvik {

class DailyMissionItem : public Component {
public:
    Ref<Text> titleText;
    Ref<Text> descriptionText;
    Ref<Slider> completionSlider;
    // "3/5" over the bar; optional.
    Ref<Text> progressText;
    Ref<Button> claimButton;
    Ref<Image> rewardImage;
    Ref<Text> rewardAmountText;
    Rgba activeColor = Rgba::White();
    Rgba deactiveColor{0.8f, 0.8f, 0.8f, 1};
    Ref<Image> claimedImage;
    Ref<Image> BGImage;

    void SetItem(const DailyMission& mission);
    // Does nothing until a mission is assigned.
    void UpdateItem();
    void UpdateItemIfNeeded(std::string id);
    void OnMissionProgress(DailyMission::MissionType type);
    const DailyMission* Mission() const { return _hasMission ? &_mission : nullptr; }

    // Ahead of the controller, which closes the popup when it wakes: the rows listen from the
    // start, closed or open.
    int ExecutionOrder() const override { return -1; }

protected:
    void Awake() override;
    void OnEnable() override { UpdateItem(); }
    void OnDestroy() override;

private:
    void Claim();
    std::string Description() const;

    DailyMission _mission;
    bool _hasMission = false;
};

}  // namespace zorvik
