// Game test entry: as TestMain, with the game's content in the engine (its shaders, physics and
// effects settings) the way every start of the game has it.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/content/GameEngineContent.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    rr::Log::SetTerminalLevel(rr::LogLevel::Error);
    rr::RegisterGameEngineContent();
    return RUN_ALL_TESTS();
}
