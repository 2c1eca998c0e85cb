#pragma once
// The basketball: an orange low-poly sphere of radius 3 with dark seams, drawn with "Rim/Ball"
// (its "_LightFlash" is the blinking highlight of the tutorial).
#include "engine/render/MeshRenderer.h"

namespace rr {

class GameObject;
class Transform;

// The ball's mesh, shared by every ball.
MeshPtr BallMesh(float radius = 3.f);
// An object with the ball's mesh renderer, on the ball layer (10).
GameObject* BuildBallModel(Transform* parent = nullptr, const Color4& leather = Color4::Hex(0xF07A22));

}  // namespace rr
