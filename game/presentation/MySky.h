#pragma once
// A sky or background texture that slides by itself, in real time: the slow motion of a dunk
// must not freeze the clouds or the water. The object's renderer gets its own material (a
// template's material is shared by every copy, and each copy would push the same offset again).
//
// The offset is brought back into -1..1 by whole turns, so it never grows large enough to lose
// precision however long the game runs.
#include "engine/scene/Component.h"

namespace rr {

class Material;

enum class UVDirection : int { X = 0, Y = 1, XY = 2 };

class MySky : public Component {
public:
    UVDirection uvDirection = UVDirection::X;  // set up with the object
    float xSpeed = 0.f, ySpeed = 0.f;          // texture widths per second of real time
    Material* materail = nullptr;              // the renderer's own material
    float preRealTime = 0.f;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    // A coordinate brought back into -1..1 by one turn when it left it.
    static float Wrap(float v);
};

}  // namespace rr
