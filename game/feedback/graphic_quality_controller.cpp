#include "game/feedback/graphic_quality_controller.h"

#include "engine/store/player_prefs.h"

namespace zorvik {

void GraphicQualityController::UpdateQuality(GraphicQuality qualityLevel) {
    PlayerPrefs::SetInt(kQualityKey, int(qualityLevel));
    OnGraphicQualitySet.Raise(qualityLevel);
    graphicQuality = qualityLevel;
}

void GraphicQualityController::OnDropdownValueChanged(int optionIndex) {
    _shownOption = optionIndex;
    UpdateQuality(GraphicQuality(optionIndex));
}

void GraphicQualityController::Awake() {
    const int stored = PlayerPrefs::GetInt(kQualityKey, 1);
    _shownOption = stored;
    graphicQuality = GraphicQuality(stored);
    OnGraphicQualitySet.Raise(graphicQuality);
}

}  // namespace zorvik
