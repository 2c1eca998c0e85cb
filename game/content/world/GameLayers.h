#pragma once
// The game's object layers, for the collision matrix (GamePhysics.cpp) and the cameras' culling
// masks. Layers 0 to 7 are the engine's and everything else's; these are the game's own.
namespace rr::GameLayers {

// Characters: the skin, the bones and the body the bumps move.
inline constexpr int kActor = 8;
// The bodies of a ragdoll's bones while it flies; its skin stays on kActor for the cameras. For
// the look only (GamePhysics.cpp): they meet the court's static geometry and nothing else.
inline constexpr int kRagdoll = 9;
inline constexpr int kBall = 10;

}  // namespace rr::GameLayers
