// A file kept open for reading: its bytes as they are on disk, and a clear refusal of what cannot
// be read.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/mapped_file.h"

namespace zorvik {
namespace {

namespace fs = std::filesystem;

TEST(MappedFileTest, HoldsTheFilesBytesAndRefusesWhatCannotBeRead) {
    const fs::path dir = fs::temp_directory_path() / ("zorvik-mapped-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string bytes(70000, '\0');  // more than a page, with every byte value
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 % 256);
    std::ofstream(dir / "face.ttf", std::ios::binary) << bytes;
    std::ofstream(dir / "empty.ttf", std::ios::binary).close();

    MappedFile file;
    std::string error;
    ASSERT_TRUE(file.Open((dir / "face.ttf").string(), &error)) << error;
    ASSERT_EQ(file.Size(), bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.Data()), file.Size()), bytes);

    struct Case {
        const char* what;
        fs::path path;
        const char* reason;
    } refused[] = {{"missing", dir / "none.ttf", "cannot be read"},
                   {"empty", dir / "empty.ttf", "empty"},
                   {"a folder", dir, "not a file"}};
    for (const Case& c : refused) {
        EXPECT_FALSE(file.Open(c.path.string(), &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        EXPECT_TRUE(file.IsEmpty()) << c.what << ": what was open before is closed";
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace zorvik
