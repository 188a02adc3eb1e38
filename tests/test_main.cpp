#include <gtest/gtest.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Tests that expect a message capture it; the rest keep the output readable.
    zorvik::Log::SetMinimumLevel(zorvik::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
