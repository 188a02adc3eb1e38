/*
 * Keeps the process's single StoreDatabase behind a function-local static, which opening replaces,
 * closing destroys and a first use without opening fills in memory.
 */
#include "engine/store/store.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace zorvik {

namespace {

std::unique_ptr<StoreDatabase>& Current() {
    static std::unique_ptr<StoreDatabase> current;
    return current;
}

}  // namespace

void Store::Open(const std::string& dataDir) {
    // Assigning alone would read the new file before the old store's destructor commits, so
    // reopening the same path would miss the last writes.
    Close();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) Log::Warning("store: cannot make the data folder ", dataDir, " (", ec.message(), ")");
    Current() = StoreDatabase::Open((std::filesystem::path(dataDir) / kFileName).string());
}

void Store::OpenInMemory() {
    Close();
    Current() = StoreDatabase::Open(":memory:");
}

void Store::Close() {
    // The commit happens in the StoreDatabase destructor.
    Current().reset();
}

void Store::CommitFrame() {
    if (Current()) Current()->Commit();
}

bool Store::IsOpen() {
    return Current() != nullptr;
}

StoreDatabase& Store::Database() {
    if (!Current()) {
        static bool told = false;
        if (!told) Log::Info("store: no data folder was opened; values are kept in memory only");
        told = true;
        Current() = StoreDatabase::Open(":memory:");
    }
    return *Current();
}

}  // namespace zorvik
