// The desktop's data directory lock: flock() on <dataDir>/zorvik.lock. flock belongs to the open
// file rather than to the process (unlike fcntl locks, which any close() in the process drops),
// so nothing else the game opens or closes can let it go early.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/store/data_dir_lock.h"

namespace zorvik {

namespace {

constexpr const char* kLockFileName = "zorvik.lock";

class FileDataDirLock : public DataDirLock {
public:
    FileDataDirLock(State state, std::string detail, int fd)
        : DataDirLock(state, std::move(detail)), _fd(fd) {}
    ~FileDataDirLock() override {
        if (_fd >= 0) ::close(_fd);
    }
    FileDataDirLock(const FileDataDirLock&) = delete;
    FileDataDirLock& operator=(const FileDataDirLock&) = delete;

private:
    int _fd;
};

std::string ReadHolder(int fd) {
    char text[64] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::string holder = n > 0 ? std::string(text, std::size_t(n)) : std::string();
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == '\0')) holder.pop_back();
    return holder;
}

void WriteHolder(int fd) {
    const std::string holder = "process " + std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, holder.data(), holder.size(), 0);
}

}  // namespace

std::unique_ptr<DataDirLock> DataDirLock::Acquire(const std::string& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    const std::string path = (std::filesystem::path(dataDir) / kLockFileName).string();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    const bool writable = fd >= 0;
    // Why it cannot be made tells more than that the read-only fallback finds no file.
    const int writeError = errno;
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::make_unique<FileDataDirLock>(State::NotPossible,
                                                 path + ": " + std::strerror(writeError), -1);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            std::string holder = ReadHolder(fd);
            ::close(fd);
            return std::make_unique<FileDataDirLock>(State::HeldElsewhere, std::move(holder), -1);
        }
        ::close(fd);
        return std::make_unique<FileDataDirLock>(State::NotPossible,
                                                 path + ": " + std::strerror(error), -1);
    }
    if (writable) WriteHolder(fd);
    return std::make_unique<FileDataDirLock>(State::Held, std::string(), fd);
}

}  // namespace zorvik
