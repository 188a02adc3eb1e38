#pragma once
// Helpers the menu tests share: the content folder and a data folder of their own.

#include <string>

#include "engine/platform/paths.h"
#include "tests/engine/store/temp_dir.h"

namespace zorvik {

inline std::string ContentDir() {
    return Paths::ContentDirectory();
}

}  // namespace zorvik
