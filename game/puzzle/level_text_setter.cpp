/*
 * Shows either the saved level's number beside a word or a title standing in for both. State
 * changes, and a stage index of 0, lead to UpdateLevelText, which asks GridLevelController for a
 * title and picks the form. The first title saves the number's layout, the next number puts it
 * back, and LateUpdate keeps number and word centred while no title is up.
 */
#include "game/puzzle/level_text_setter.h"

#include <string>

#include "engine/services/localization.h"
#include "engine/ui/rect_transform.h"
#include "game/core/event_manager.h"
#include "game/core/level_save_data.h"
#include "game/puzzle/grid_level_controller.h"

namespace zorvik {

void LevelTextSetter::Awake() {
    EventManager::GameStateChanged.Subscribe(this, &LevelTextSetter::UpdateLevelText);
    EventManager::StageIndexChanged.Subscribe(this, &LevelTextSetter::OnStageIndexChanged);
}

void LevelTextSetter::OnDestroy() {
    EventManager::GameStateChanged.Unsubscribe(this, &LevelTextSetter::UpdateLevelText);
    EventManager::StageIndexChanged.Unsubscribe(this, &LevelTextSetter::OnStageIndexChanged);
}

namespace {

// Keeps y as it is and writes nothing when x is already right, as LateUpdate comes here on every
// frame without a title.
void MoveAcross(Text& label, float x) {
    RectTransform& place = RectTransform::Ensure(label.gameObject);
    const Vec2 at = place.AnchoredPosition();
    if (at.x != x) place.SetAnchoredPosition({x, at.y});
}

}  // namespace

void LevelTextSetter::LateUpdate() {
    Text* label = text.Get();
    Text* levelWord = word.Get();
    if (!label || !levelWord || _titled) return;
    // The word's width and the number's differ; half the difference centres the pair.
    const float shift = (levelWord->PreferredWidth() - label->PreferredWidth()) * 0.5f;
    // A word 120 wide and a number 40 wide give a shift of 40: they meet at 40 and span -80 to 80.
    MoveAcross(*levelWord, shift);
    MoveAcross(*label, shift);
}

void LevelTextSetter::OnStageIndexChanged(int stageIndex, int) {
    // Only index 0 matters; the states passed on are fillers, since UpdateLevelText reads neither.
    if (stageIndex == 0) UpdateLevelText(GameState::None, GameState::None);
}

void LevelTextSetter::UpdateLevelText(GameState, GameState) {
    Text* label = text.Get();
    if (!label) return;
    if (const std::string title = GridLevelController::GameTitleShown(); !title.empty())
        ShowTitle(title);
    else
        ShowNumber(*label);
}

void LevelTextSetter::ShowTitle(const std::string& title) {
    Text* shown = text.Get();
    if (!shown) return;
    Text& label = *shown;
    RectTransform& place = RectTransform::Ensure(label.gameObject);
    // Saved once only: a second title in a row would otherwise record the first one's layout as
    // the number's.
    if (!_placeKept) {
        _pivot = place.Pivot();
        _size = place.SizeDelta();
        _alignment = label.alignment;
        _fontSize = label.fontSize;
        _placeKept = true;
    }
    const float wordWidth = word ? RectTransform::Ensure(word->gameObject).SizeDelta().x : 0;
    place.SetPivot({0.5f, _pivot.y});
    place.SetSizeDelta({titleWidth > 0 ? titleWidth : _size.x + wordWidth, _size.y});
    label.alignment = TextAnchor::MiddleCenter;
    MoveAcross(label, 0);
    // A little smaller than the number, and smaller still where a language's title is long, so
    // that it keeps clear of the gold counter beside it.
    label.fontSize = _fontSize * 0.8f;
    label.resizeTextForBestFit = true;
    label.resizeTextMaxSize = label.fontSize;
    label.resizeTextMinSize = _fontSize * 0.5f;
    label.text = Localization::Translate(title, title);
    if (word) word->gameObject.SetActive(false);
    // Holds LateUpdate off the centred title and tells ShowNumber that there is a layout to
    // restore.
    _titled = true;
}

void LevelTextSetter::ShowNumber(Text& label) {
    if (_titled) {
        RectTransform& place = RectTransform::Ensure(label.gameObject);
        place.SetPivot(_pivot);
        place.SetSizeDelta(_size);
        label.alignment = _alignment;
        label.fontSize = _fontSize;
        label.resizeTextForBestFit = false;
        if (word) word->gameObject.SetActive(true);
        _titled = false;
    }
    label.text = " " + std::to_string(LevelSaveData::GetLevel());
}

}  // namespace zorvik
