#pragma once
// The bonus run's road: a wooden boardwalk on piles over the sea, in pieces that join end to end
// (straights, bends to either side, ramps up and down) with coins laid out on them, and the finish
// with its arch. Each piece is a template with its path; RoadPieces::Register lists them under the
// names the stage table uses.

#include <string>
#include <vector>

#include "engine/core/template.h"
#include "engine/math/spline.h"
#include "game/runtimes/finish_controller.h"
#include "game/runtimes/stage.h"

namespace zorvik {

class RoadPieces {
public:
    RoadPieces() = delete;

    // Width of the deck; the runner keeps within three units of the middle.
    static constexpr float kWidth = 8.4f;

    // Where a coin sits on a piece: a fraction along it and a distance right of the middle.
    struct CoinSpot {
        float along = 0;
        float across = 0;
    };
    struct Piece {
        std::string name;
        Spline path;
        std::vector<CoinSpot> coins;
    };

    // Every piece the game has, by template name.
    static const std::vector<Piece>& Pieces();
    // Registers every piece under "Stages/" + its name.
    static void Register();
    static Template<Stage> StageTemplate(const Piece& piece);
    static Template<FinishController> FinishTemplate();
};

}  // namespace zorvik
