// Synthesis of the game's sounds (the goal: all of them within 50 ms), the heaviest single
// sounds on their own, and what start-up pays now: measuring every sound without rendering it.
#include <benchmark/benchmark.h>

#include <thread>

#include "game/content/sounds/GameSounds.h"

namespace {

// What the game does at start-up: every sound, on as many threads as the machine has.
void BM_SynthesiseAllSounds(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(rr::SynthesiseGameSounds());
    state.counters["threads"] = static_cast<double>(std::thread::hardware_concurrency());
}
BENCHMARK(BM_SynthesiseAllSounds)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// The same on a two-core phone or CI machine.
void BM_SynthesiseAllSoundsTwoThreads(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(rr::SynthesiseGameSounds(2));
}
BENCHMARK(BM_SynthesiseAllSoundsTwoThreads)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// One thread: the total work.
void BM_SynthesiseAllSoundsOneThread(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(rr::SynthesiseGameSounds(1));
}
BENCHMARK(BM_SynthesiseAllSoundsOneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// The longest job bounds the parallel time: the longest song and the biggest crowd.
void BM_SynthesiseOneSound(benchmark::State& state) {
    const auto id = static_cast<rr::SoundIds>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(rr::SynthesiseGameSound(id));
    state.SetLabel(std::string(rr::SoundIdsName(id)));
}
BENCHMARK(BM_SynthesiseOneSound)
    ->Arg(static_cast<int>(rr::SoundIds::Bgm_gameover))
    ->Arg(static_cast<int>(rr::SoundIds::Bgm_ui))
    ->Arg(static_cast<int>(rr::SoundIds::dunkCheer))
    ->Arg(static_cast<int>(rr::SoundIds::Game_dunk))
    ->Unit(benchmark::kMillisecond);

// What every start-up pays: each sound's length found by a measuring pass of its recipe, no
// sample made (a headless run never makes one).
void BM_MeasureAllSounds(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(rr::DeferredGameSounds());
}
BENCHMARK(BM_MeasureAllSounds)->Unit(benchmark::kMicrosecond);

}  // namespace
