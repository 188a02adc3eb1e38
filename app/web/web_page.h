#pragma once
// What the game tells the page around its canvas (page.js): the loading cover goes once the first
// frame is drawn, notices the player must read, and the end of a run.

#include <string>

namespace zorvik::web_page {

// Where the page's packages put the authored content in the file system.
inline constexpr const char* kContentDir = "/content";

void FirstFrameDrawn();
// A problem that stops the game, shown in place of it.
void Failed(const std::string& reason);
// The saves cannot be kept: a notice over the game, which plays on.
void StorageRefused(const std::string& reason);
// The game asked to quit (an autoplay run that is done): the last frame stays on the page.
void Finished();

}  // namespace zorvik::web_page
