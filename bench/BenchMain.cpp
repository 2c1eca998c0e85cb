// Benchmark entry, shared by every bench file. The benchmarks measure the game's own settings:
// its shaders, physics and effects are registered first, as the game's boot does.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "game/content/GameEngineContent.h"

int main(int argc, char** argv) {
    rr::Log::SetTerminalLevel(rr::LogLevel::Error);
    rr::RegisterGameEngineContent();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
