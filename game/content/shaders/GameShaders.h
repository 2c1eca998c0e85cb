#pragma once
// The game's "Rim/..." shaders (GameShaders.cpp), registered into the engine's shader library.

namespace rr {

// Once, before the first renderer starts compiling (RegisterGameEngineContent does it at boot).
// False when a name was already taken (the library logs which).
[[nodiscard]] bool RegisterGameShaders();

}  // namespace rr
