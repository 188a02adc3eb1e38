#pragma once
// The one store file of a running game, shared by PlayerPrefs and KeyValueSave.
//
// The app opens it once with the data directory, commits at the end of every frame (add the
// StoreFrameCommit system to the scene, or call Store::CommitFrame() after each frame) and closes
// it at exit. Until something is opened, the first use opens a private in-memory store, which is
// what tests and tools get unless they ask otherwise.

#include <memory>
#include <string>

#include "engine/store/store_database.h"

namespace zorvik {

class Store {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Opens <dataDir>/prefs.sqlite3, making the folder when needed; closes any store open before.
    static void Open(const std::string& dataDir);
    // A fresh private store that never reaches the disk.
    static void OpenInMemory();
    // Commits and closes; the next use starts a fresh in-memory store.
    static void Close();
    // Makes every value set so far permanent.
    static void CommitFrame();
    static bool IsOpen();
    static StoreDatabase& Database();
};

}  // namespace zorvik
