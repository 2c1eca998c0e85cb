#pragma once
// The game's "Rim/..." shaders (GameShaders.cpp), registered into the engine's shader library.

namespace rr {

// Once, before the first renderer starts compiling (RegisterGameEngineContent does it at boot). A
// name already taken is refused and logged by the library.
void RegisterGameShaders();

}  // namespace rr
