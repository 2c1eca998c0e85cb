#pragma once
// Whether a GL context is there to draw with, and the "epoch" that GPU copies of meshes,
// textures and programs belong to.
//
// A resource uploads itself the first time a renderer with a context draws it, and remembers
// the epoch it uploaded in. A GL name from another epoch is never used or deleted: it belonged
// to a context that is gone (or to a renderer that was torn down), so the resource simply
// uploads again. That keeps meshes held by static caches safe to destroy after the window.
#include <cstdint>

namespace rr::Gpu {

// 0 while no renderer with a context is alive.
uint32_t Epoch();
bool Available();
// The Renderer calls these when it starts and stops drawing with a context.
uint32_t BeginEpoch();
void EndEpoch();

// Drains glGetError; logs what it finds with `where`. True when there was none.
bool CheckErrors(const char* where);

}  // namespace rr::Gpu
