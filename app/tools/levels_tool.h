#pragma once
// zorvik-levels: checks, solves and measures the game's stages.
//   check [DIR]         every level of DIR/levels.json valid and winnable, colours in threes
//   solve STAGE.json    a winning tap sequence, or why there is none
//   stats [DIR]         per stage: blocks, colours, random-play win rate, dock room on the best
//   path
// Exit status: 0 all good, 1 a problem in the content, 2 bad arguments.

#include <ostream>
#include <string>
#include <vector>

namespace zorvik {

int RunLevelsTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace zorvik
