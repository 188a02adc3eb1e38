/*
 * Serves a file's bytes from a private read-only mapping or, when there is none, from a buffer
 * read to the file's full size. Open closes the old file, tries the mapping, then the read; _size
 * is set only after one of them worked, so zero means nothing is open.
 */
#include "engine/core/mapped_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#if !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#endif

namespace zorvik {

namespace {

void Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

}  // namespace

MappedFile::~MappedFile() {
    Close();
}

void MappedFile::Close() {
#if !defined(__EMSCRIPTEN__)
    // Needs the old _size, so it comes before the reset.
    if (_mapped) munmap(_mapped, _size);
#endif
    _mapped = nullptr;
    _size = 0;
    _read = {};
}

const unsigned char* MappedFile::Data() const {
    return _mapped ? static_cast<const unsigned char*>(_mapped) : _read.data();
}

bool MappedFile::Open(const std::string& path, std::string* error) {
    Close();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, path + ": cannot be read");
        return false;
    }
    struct stat info {};
    // A directory can be opened too; size 0 sends it to the failure below.
    const bool sized = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const std::size_t size = sized ? std::size_t(info.st_size) : 0;
#if !defined(__EMSCRIPTEN__)
    if (size > 0) {
        void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            _mapped = mapped;
            _size = size;
        }
    }
#endif
    // The mapping stays valid without the descriptor.
    close(fd);
    if (!_mapped && size > 0) {
        // Read to its size: growing by doubling would keep up to twice its bytes.
        std::ifstream file(path, std::ios::binary);
        _read.resize(size);
        if (!file.read(reinterpret_cast<char*>(_read.data()), std::streamsize(size))) {
            _read = {};
        } else {
            _size = size;
        }
    }
    if (_size == 0) {
        Fail(error, path + (sized ? ": empty or unreadable" : ": not a file"));
        return false;
    }
    return true;
}

}  // namespace zorvik
