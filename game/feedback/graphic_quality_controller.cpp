#include "game/feedback/graphic_quality_controller.h"

#include "engine/render/gpu_info.h"
#include "engine/store/player_prefs.h"

namespace zorvik {

void GraphicQualityController::UpdateQuality(GraphicQuality qualityLevel) {
    PlayerPrefs::SetInt(kQualityKey, int(qualityLevel));
    OnGraphicQualitySet.Raise(qualityLevel);
    graphicQuality = qualityLevel;
}

void GraphicQualityController::OnDropdownValueChanged(int optionIndex) {
    UpdateQuality(GraphicQuality(optionIndex));
}

void GraphicQualityController::Awake() {
    if (Dropdown* list = dropdown.Get())
        list->onValueChanged.Subscribe(this, &GraphicQualityController::OnDropdownValueChanged);
    const int stored = PlayerPrefs::GetInt(kQualityKey, int(DefaultQuality()));
    // A stored value outside the three levels is shown as that index and applies nothing.
    if (Dropdown* list = dropdown.Get()) list->SetValueWithoutNotify(stored);
    graphicQuality = GraphicQuality(stored);
    OnGraphicQualitySet.Raise(graphicQuality);
}

GraphicQuality GraphicQualityController::DefaultQuality() {
    // A software rasteriser draws every pixel on the CPU: the cheapest look, which still reads
    // well, keeps the game responsive there.
    return GpuInfo::IsSoftware() ? GraphicQuality::Low : GraphicQuality::Mid;
}

void GraphicQualityController::OnDestroy() {
    if (Dropdown* list = dropdown.Get())
        list->onValueChanged.Unsubscribe(this, &GraphicQualityController::OnDropdownValueChanged);
}

}  // namespace zorvik
