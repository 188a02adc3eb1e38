/*
 * Draws one mission into the widgets of a row and passes a click on the claim button on to it.
 * Awake binds the row to the controller's and the missions' events; those that concern its mission
 * lead to UpdateItem, which reads the stored state afresh and skips widgets that are not set. A
 * claim draws nothing itself: CompleteMission raises OnMissionDataUpdated, and that redraws the
 * row.
 */
#include "game/retention/daily_mission_item.h"

#include "engine/core/game_object.h"
#include "engine/services/localization.h"
#include "engine/ui/sprite_atlas.h"
#include "game/retention/daily_missions_controller.h"
#include "game/retention/retention_buttons.h"

namespace zorvik {

namespace {

std::string Translated(const std::string& phrase) {
    return Localization::Translate(phrase, phrase);
}

void Show(Component* widget, bool shown) {
    if (widget) widget->gameObject.SetActive(shown);
}

}  // namespace

void DailyMissionItem::Awake() {
    DailyMissionsController::OnMissionProgress.Subscribe(this,
                                                         &DailyMissionItem::OnMissionProgress);
    DailyMissionsController::OnDailyMissionsReset.Subscribe(this, &DailyMissionItem::UpdateItem);
    DailyMission::OnMissionDataUpdated.Subscribe(this, &DailyMissionItem::UpdateItemIfNeeded);
    retention::OnClick(claimButton, this, &DailyMissionItem::Claim);
}

void DailyMissionItem::OnDestroy() {
    DailyMissionsController::OnMissionProgress.Unsubscribe(this,
                                                           &DailyMissionItem::OnMissionProgress);
    DailyMissionsController::OnDailyMissionsReset.Unsubscribe(this, &DailyMissionItem::UpdateItem);
    DailyMission::OnMissionDataUpdated.Unsubscribe(this, &DailyMissionItem::UpdateItemIfNeeded);
}

void DailyMissionItem::SetItem(const DailyMission& mission) {
    // A copy is enough: progress and claim live in the preference store under the id, so the copy
    // sees the same state as the controller's mission. Later edits to the authored fields do not
    // reach it.
    _mission = mission;
    _hasMission = true;
    UpdateItem();
}

void DailyMissionItem::UpdateItemIfNeeded(std::string id) {
    // Compared by id, so two rows whose missions share type and target both redraw when either
    // changes.
    if (_hasMission && _mission.id() == id) UpdateItem();
}

void DailyMissionItem::OnMissionProgress(DailyMission::MissionType type) {
    if (_hasMission && _mission.missionType == type) UpdateItem();
}

void DailyMissionItem::Claim() {
    if (_hasMission) _mission.CompleteMission();
}

std::string DailyMissionItem::Description() const {
    // Falls back to its own name, like every other phrase of the game.
    if (_mission.isComplete())
        return Localization::Translate("Mission Completed", "Mission Completed");
    // The number stands between the two phrases: "Win", 5 and "levels" give "Win 5 levels".
    std::string text = Translated(_mission.preDescription) + " ";
    if (_mission.amount != 0) text += std::to_string(_mission.amount) + " ";
    return text + Translated(_mission.postDescription);
}

// The row has three looks. At 3 of 5 the bar shows 0.6; at 5 of 5 the bar gives way to the claim
// button; once claimed, the button goes too, the mark appears and the background takes
// deactiveColor.
void DailyMissionItem::UpdateItem() {
    if (!_hasMission) return;
    // Fraction and claim are each read once here, so that bar, button, mark and background agree
    // within one redraw.
    const float fraction = _mission.completionPercent();
    const bool claimed = _mission.missionCompleted();
    if (Text* title = titleText.Get()) title->text = Translated(_mission.title);
    if (Text* description = descriptionText.Get()) description->text = Description();
    if (Slider* slider = completionSlider.Get()) {
        slider->gameObject.SetActive(fraction < 1);
        slider->SetValueWithoutNotify(fraction);
    }
    if (Text* progress = progressText.Get())
        progress->text =
            std::to_string(_mission.progressUnits()) + "/" + std::to_string(_mission.amount);
    Show(claimButton.Get(), fraction >= 1 && !claimed);
    if (Image* icon = rewardImage.Get())
        icon->sprite = SpriteAtlas::Default().Find(_mission.reward.sprite);
    if (Text* reward = rewardAmountText.Get())
        reward->text = std::to_string(_mission.reward.amount);
    if (Image* mark = claimedImage.Get()) mark->SetEnabled(claimed);
    if (Image* background = BGImage.Get())
        background->color = claimed ? deactiveColor : activeColor;
}

}  // namespace zorvik
