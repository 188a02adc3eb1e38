#pragma once
// The bonus run as the main scene holds it: its table from content/bonus_run/, the road runner
// mini game's template (road pieces, runner, level and scene controllers, camera rig), the run's
// screens and its offer pop-up, and its row on the event page.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "game/runtimes/bonus_run_data.h"

namespace zorvik {

class BonusRun;
class ContentErrors;
struct GameInfo;
class CameraBrain;
class CurrencyController;
class EventPanel;
class FadePanel;
class UIPanel;

struct BonusRunSetup {
    std::string contentDir;
    Transform* canvas = nullptr;   // the screens' canvas
    Transform* overlay = nullptr;  // the pop-ups' canvas
    UIPanel* menuPanel = nullptr;
    FadePanel* fade = nullptr;
    CurrencyController* gold = nullptr;
    CameraBrain* brain = nullptr;
    EventPanel* events = nullptr;
};

// Every stage a road level names is in the stage table, every name there is one of the game's road
// pieces, and every scene is one the game has; each miss is an error naming its file and field.
void CheckBonusRunContent(const BonusRunData& data, const GameInfo& stages, ContentErrors& errors,
                          const std::string& runFile = "bonus_run.json",
                          const std::string& stagesFile = "stages_info.json");

// The run's table and the stage table's text, both read and checked; nothing, with the reasons in
// `errors`, when either cannot be used.
struct BonusRunContent {
    BonusRunData data;
    std::string stagesInfo;
};
std::optional<BonusRunContent> LoadBonusRunContent(const std::string& contentDir,
                                                   ContentErrors& errors);

// Null, with the reasons in `errors`, when the run's content cannot be used; the game plays on
// without it.
BonusRun* BuildBonusRun(Scene& scene, const BonusRunSetup& setup, std::vector<std::string>& errors);

}  // namespace zorvik
