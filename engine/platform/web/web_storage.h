#pragma once
// The saves' folder of the browser build: /data, kept in the page's IndexedDB. The page reads it
// back before the game starts (web_storage.js); after that the folder lives in memory and every
// change is copied into IndexedDB, one whole copy at a time, shortly after the frame that made it.
//
//     Store::Open(WebStorage::kDataDir);        // at start
//     Store::CommitFrame(); WebStorage::SaveIfChanged();   // after every frame

#include <string>

namespace zorvik {

class WebStorage {
public:
    static constexpr const char* kDataDir = "/data";

    // Why the browser would not keep the folder (private browsing, no room, IndexedDB switched
    // off); empty when it is kept. When it is not, the game plays on from memory.
    static std::string Problem();
    // Starts copying the folder into IndexedDB when a file in it changed since the last copy. A
    // copy still running is followed by one more, so the last change always lands.
    static void SaveIfChanged();
};

}  // namespace zorvik
