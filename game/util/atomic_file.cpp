/*
 * Replaces a file in one step by writing a temporary neighbour, syncing it and renaming it over
 * the target. Failures travel up as text, an empty string meaning success, and the temporary file
 * is removed on the way out.
 */
#include "game/util/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zorvik {

namespace {

namespace fs = std::filesystem;

// Reads errno, so it must run before a clean-up call such as close or remove, which may overwrite
// it.
std::string Reason(const std::string& what) {
    return what + " (" + std::strerror(errno) + ")";
}

// A name beside the target that no other writer of the same file picks at the same moment.
fs::path TemporaryBeside(const fs::path& file) {
    // The same folder keeps both names on one file system, which rename needs. For "save.json" and
    // process 42 this gives ".save.json.tmp-42".
    return file.parent_path() /
           ("." + file.filename().string() + ".tmp-" + std::to_string(long(getpid())));
}

std::string WriteAndSync(const fs::path& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Reason("cannot create " + path.string());
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text: if 60 of 100 bytes go through, the next round
        // sends the 40 left from offset 60.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string reason = Reason("cannot write " + path.string());
            ::close(fd);
            return reason;
        }
        done += std::size_t(n);
    }
    // The data must be on the disk before the rename; otherwise a crash could leave the target's
    // name on an incomplete file.
    if (::fsync(fd) != 0) {
        const std::string reason = Reason("cannot flush " + path.string() + " to the disk");
        ::close(fd);
        return reason;
    }
    if (::close(fd) != 0) return Reason("cannot close " + path.string());
    return {};
}

// The rename itself reaches the disk only with its folder.
void SyncFolder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failure here is not reported, as the new file is already in place.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string WriteFileAtomically(const fs::path& file, std::string_view text) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) return file.string() + " is a folder, not a file";
    const fs::path temporary = TemporaryBeside(file);
    if (std::string problem = WriteAndSync(temporary, text); !problem.empty()) {
        fs::remove(temporary, ec);
        return problem;
    }
    // An existing file keeps who may read and write it.
    const fs::file_status old = fs::status(file, ec);
    // Set before the rename, so the target does not appear under its own name with the temporary
    // file's mode first. A failure to copy the permissions does not stop the write.
    if (!ec && fs::exists(old)) fs::permissions(temporary, old.permissions(), ec);
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        const std::string reason = Reason("cannot replace " + file.string());
        fs::remove(temporary, ec);
        return reason;
    }
    SyncFolder(file.parent_path());
    return {};
}

}  // namespace zorvik
