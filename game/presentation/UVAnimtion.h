#pragma once
// A texture that slides in game time ("_MainTex" offset): it slows down with the game, unlike
// MySky. `Direction` -1 runs it backwards. Each offset is kept as the remainder of a whole turn,
// with the sign of the sum, so it stays within -1..1.
#include "engine/scene/Component.h"

namespace rr {

class Material;

class UVAnimtion : public Component {
public:
    float SpeedX = 0.f, SpeedY = 0.f, Direction = 1.f;  // set up with the object
    Material* material = nullptr;                       // the renderer's own material
    float deltX = 0.f, deltY = 0.f;

    void Start() override;
    void Update() override;
};

}  // namespace rr
