#pragma once
// The basketball: an orange low-poly sphere of radius 3 with dark seams, drawn with "Rim/Ball"
// (its "_LightFlash" is the blinking highlight of the tutorial).
#include "engine/render/MeshRenderer.h"

namespace rr {

class GameObject;
class Transform;

// The ball's mesh, shared by every ball; `lowDetail`: the lighter one for a ball far away.
MeshPtr BallMesh(float radius = 3.f, bool lowDetail = false);
// Below this screen size (Camera::ScreenSize: about 60 pixels across a 1280-pixel view) a ball
// is drawn with its lighter mesh: the seams alone are 768 triangles at full detail.
inline constexpr float kBallLowDetailBelow = 0.05f;
// An object with the ball's mesh renderer, on the ball layer (10).
GameObject* BuildBallModel(Transform* parent = nullptr, const Color4& leather = Color4::Hex(0xF07A22));

}  // namespace rr
