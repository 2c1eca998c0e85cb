// Test entry: quiet logs unless a test asks, and a fresh current scene per test binary.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    rr::Log::SetTerminalLevel(rr::LogLevel::Error);
    return RUN_ALL_TESTS();
}
