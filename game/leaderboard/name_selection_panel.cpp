/*
 * Seeds the input field and both rows from the player name, then sends every later edit through
 * one handler that stores it, raises the event and repaints the rows.
 */
#include "game/leaderboard/name_selection_panel.h"

#include "engine/ui/on_screen_keyboard.h"
#include "game/core/player_pref_keys.h"

namespace zorvik {

void NameSelectionPanel::Awake() {
    // Until the player types, the name is the translated "You" and nothing is stored.
    const std::string name = PlayerPrefKeys::GetPlayerName();
    // Set without notifying, and before the subscription below, so that filling in the translated
    // default never reaches SetPlayerName and is not stored as if it had been typed.
    if (inputField) inputField->SetTextWithoutNotify(name);
    Mirror(name);
    if (inputField) inputField->onValueChanged.Subscribe(this, &NameSelectionPanel::SetPlayerName);
}

void NameSelectionPanel::SetPlayerName(const std::string& playerName) {
    PlayerPrefKeys::SetPlayerName(playerName);
    OnNameChanged.Raise(playerName);
    Mirror(playerName);
}

void NameSelectionPanel::OpenNameSelection() {
    if (!inputField) return;
    OnScreenKeyboard::Open(inputField->GetText(), OnScreenKeyboard::Type::Name);
    inputField->ActivateInputField();
}

void NameSelectionPanel::Mirror(const std::string& playerName) {
    if (leaderboardItem) leaderboardItem->SetPlayerName(playerName);
    if (leaderboardItemFake) leaderboardItemFake->SetPlayerName(playerName);
}

}  // namespace zorvik
