#pragma once
// The content files the game reads besides the levels (phrase tables, economy, HUD, shell, game
// settings, the shop and the upgrades, the daily features, sounds, music, fonts), each read by the
// reader the game itself uses: a table the game would refuse or only partly use fails here, in
// the designer's check, instead of at a player's start.

#include <filesystem>

#include "game/util/content_errors.h"

namespace zorvik {

// Every problem of every table under `contentDir`, naming the file and the field.
ContentErrors CheckContentTables(const std::filesystem::path& contentDir);

}  // namespace zorvik
