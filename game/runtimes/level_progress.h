#pragma once
// Where a level runtime reads and moves its stored level number. By default that is the saved
// level of the game; a runtime that must not move the puzzle on (the bonus run) is handed a
// counter of its own.

#include <functional>
#include <string>

namespace zorvik {

struct LevelProgress {
    std::function<int()> get;
    std::function<void(int)> set;
    std::function<int()> increase;
    std::function<int()> decrease;

    // The game's saved level (starts at 1).
    static LevelProgress Saved();
    // A level number of its own under `key` in the preference store, with the same rules: 1 on
    // first use, never below 1 when it falls.
    static LevelProgress Stored(std::string key);
};

}  // namespace zorvik
