#pragma once
// A file's bytes, read only, for files kept for the whole run (the font faces): mapped where the
// system can, so that only the pages something reads are in memory, and the system may drop them
// again; read whole into memory elsewhere (the browser).

#include <cstddef>
#include <string>
#include <vector>

namespace zorvik {

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // False with the reason in `error` when the file cannot be read or is empty; what was open
    // before is closed either way.
    bool Open(const std::string& path, std::string* error = nullptr);
    void Close();

    const unsigned char* Data() const;
    std::size_t Size() const { return _size; }
    bool IsEmpty() const { return _size == 0; }

private:
    void* _mapped = nullptr;
    std::size_t _size = 0;
    std::vector<unsigned char> _read;
};

}  // namespace zorvik
