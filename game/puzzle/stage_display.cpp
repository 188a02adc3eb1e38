/*
 * Switches the images of the stage progress on and off each time EventManager::StageIndexChanged
 * fires, from Awake's subscription until OnDestroy ends it.
 */
#include "game/puzzle/stage_display.h"

#include "game/core/event_manager.h"

namespace zorvik {

namespace {

void Show(const Ref<Image>& image, bool shown) {
    if (Image* target = image.Get()) target->gameObject.SetActive(shown);
}

}  // namespace

void StageDisplay::Awake() {
    EventManager::StageIndexChanged.Subscribe(this, &StageDisplay::OnStageIndexChanged);
}

void StageDisplay::OnDestroy() {
    EventManager::StageIndexChanged.Unsubscribe(this, &StageDisplay::OnStageIndexChanged);
}

// Index 1 of 2 stages shows link1, stage2Frame and the first two fills and hides the rest; index
// -1 hides each fill.
void StageDisplay::OnStageIndexChanged(int stageIndex, int stagesCount) {
    Show(link1, stagesCount > 1);
    Show(stage2Frame, stagesCount > 1);
    Show(link2, stagesCount > 2);
    Show(stage3Frame, stagesCount > 2);
    Show(stage1Fill, stageIndex >= 0);
    Show(stage2Fill, stageIndex > 0);
    Show(stage3Fill, stageIndex > 1);
}

}  // namespace zorvik
