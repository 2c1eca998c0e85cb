#pragma once
// What the game puts into the engine before anything of it runs: its "Rim/..." shaders, its
// physics project settings (gravity and tuning at the court's units, the layer pairs that do not
// collide) and the gravity its effects fall by. The engine itself knows only generic defaults.
//
// Every way the game starts calls this first: the game's boot, the showcase and content previews,
// the benchmarks and the game's tests. A start that skipped it would look its shaders up in vain
// and let bodies and sparks fall at metre gravity; nothing else would say so.
namespace rr {

// Before the first renderer or physics world is made. Later calls do nothing.
void RegisterGameEngineContent();

}  // namespace rr
